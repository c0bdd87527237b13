#version 330 core
// Opaque in the colour of TargetColor; its alpha stays 0 and is not used.
uniform vec4 TargetColor;

out vec4 o_color;

void main() { o_color = vec4(TargetColor.rgb, 1.0); }
