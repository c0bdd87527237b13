#version 330 core
// The target cross: positions only, placed by the entity's model-view-projection matrix.
layout(location = 0) in vec3 a_position;

uniform mat4 u_modelViewProjection;

void main() { gl_Position = u_modelViewProjection * vec4(a_position, 1.0); }
