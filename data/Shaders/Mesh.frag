#version 330 core
// Per-pixel Lambert with a specular term: one directional sun with ambient, up to 8 point lights, the shadow map
// of the active shadow-map context, linear fog.
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vTexCoord;

uniform sampler2D uTexture;
uniform vec4 uBaseColor;
uniform float uAlphaCutoff;
uniform float uSpecular;
uniform bool uLit;
uniform vec3 AmbientColor;
uniform bool uHasSun;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform int uPointCount;
uniform vec3 uPointPosition[8];
uniform vec3 uPointColor[8];
uniform float uPointRadius[8];
uniform vec3 uCameraPosition;
uniform bool uFog;
uniform float uFogStart;
uniform float uFogEnd;
uniform vec3 uFogColor;
uniform bool uShadowed;
uniform sampler2DShadow uShadowMap;
uniform mat4 uShadowMatrix;
uniform vec3 uShadowColor;
// World units a point is moved out along its normal before the map is read, against self-shadowing.
uniform float uShadowNormalOffset;

out vec4 fragColor;

void main() {
    vec4 base = texture(uTexture, vTexCoord) * uBaseColor;
    if (uAlphaCutoff >= 0.0 && base.a < uAlphaCutoff)
        discard;
    vec3 color = base.rgb;
    if (uLit) {
        vec3 n = normalize(vNormal);
        vec3 v = normalize(uCameraPosition - vWorldPosition);
        vec3 diffuse = AmbientColor;
        vec3 specular = vec3(0.0);
        if (uHasSun) {
            vec3 l = -normalize(uSunDirection);
            float d = max(dot(n, l), 0.0);
            diffuse += uSunColor * d;
            if (d > 0.0)
                specular += uSunColor * pow(max(dot(n, normalize(l + v)), 0.0), 32.0);
        }
        for (int i = 0; i < uPointCount; ++i) {
            vec3 toLight = uPointPosition[i] - vWorldPosition;
            float distance = length(toLight);
            vec3 l = toLight / max(distance, 0.0001);
            float attenuation = clamp(1.0 - distance / uPointRadius[i], 0.0, 1.0);
            float d = max(dot(n, l), 0.0) * attenuation;
            diffuse += uPointColor[i] * d;
            if (d > 0.0)
                specular += uPointColor[i] * attenuation * pow(max(dot(n, normalize(l + v)), 0.0), 32.0);
        }
        color = color * diffuse + specular * uSpecular;
    }
    if (uShadowed) {
        vec4 s = uShadowMatrix * vec4(vWorldPosition + normalize(vNormal) * uShadowNormalOffset, 1.0);
        vec3 p = s.xyz / s.w * 0.5 + 0.5;
        if (all(greaterThanEqual(p, vec3(0.0))) && all(lessThanEqual(p, vec3(1.0))))
            color *= mix(uShadowColor, vec3(1.0), texture(uShadowMap, p));
    }
    if (uFog) {
        float f = clamp((length(vWorldPosition - uCameraPosition) - uFogStart) / max(uFogEnd - uFogStart, 0.001),
                        0.0, 1.0);
        color = mix(color, uFogColor, f);
    }
    fragColor = vec4(color, base.a);
}
