#version 330 core
// Static and skinned meshes: up to four bones per vertex, at most 128 bones.
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aTexCoord;
layout(location = 3) in vec4 aJoints;
layout(location = 4) in vec4 aWeights;

uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform bool uSkinned;
uniform mat4 uBones[128];

out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vTexCoord;

void main() {
    mat4 skin = mat4(1.0);
    if (uSkinned) {
        skin = aWeights.x * uBones[int(aJoints.x)] + aWeights.y * uBones[int(aJoints.y)] +
               aWeights.z * uBones[int(aJoints.z)] + aWeights.w * uBones[int(aJoints.w)];
    }
    vec4 world = uModel * skin * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = mat3(uModel) * mat3(skin) * aNormal;
    vTexCoord = aTexCoord;
    gl_Position = uViewProjection * world;
}
