#version 330 core
// A dark station lit by one flashlight: a soft-edged spot cone with distance fall-off, normal
// mapping through the tangent frame, a specular highlight, and the ambient floor everywhere.
struct Material {
    vec3 ambientColor;
    vec3 diffuseColor;
    vec3 specularColor;
    vec3 emissiveColor;
    vec3 transparentColor;
    vec3 reflectiveColor;
    float shininess;
    float shininessStrength;
    float reflectivity;
    float opacity;
};

uniform Material material;
uniform sampler2D tex;
uniform sampler2D normalMap;
uniform vec4 lightpos;
uniform vec3 lightdir;
uniform int bOn;
uniform vec3 camPosition;

in vec3 worldPosition;
in vec3 worldNormal;
in vec3 worldTangent;
in vec3 worldBitangent;
in vec2 texCoord;

out vec4 fragColor;

const vec3 flashlightColor = 2.2 * vec3(1.0, 0.96, 0.88);
const float coneInnerCos = 0.972;  // full brightness inside about 13.5 degrees
const float coneOuterCos = 0.906;  // dark outside about 25 degrees
// Untextured meshes get no specular values of their own: a dull metal sheen.
const vec3 plainSpecular = vec3(0.25);
const float plainShininess = 24.0;

vec3 mappedNormal(vec3 geometricNormal, vec3 tangentSpace) {
    vec3 tangent = worldTangent - geometricNormal * dot(geometricNormal, worldTangent);
    // Triangles whose texture coordinates span no area leave no tangent frame to map through.
    if (dot(tangent, tangent) < 1e-12 || dot(worldBitangent, worldBitangent) < 1e-12) {
        return geometricNormal;
    }
    tangent = normalize(tangent);
    vec3 bitangent = cross(geometricNormal, tangent);
    if (dot(bitangent, worldBitangent) < 0.0) bitangent = -bitangent;
    return normalize(mat3(tangent, bitangent, geometricNormal) * tangentSpace);
}

vec3 flashlight(vec3 surfaceNormal, vec3 toEye, vec3 albedo, vec3 specularColor, float shininess) {
    if (bOn == 0) return vec3(0.0);
    vec3 toLight = lightpos.xyz / lightpos.w - worldPosition;
    float distance = length(toLight);
    vec3 lightVector = toLight / max(distance, 1e-4);
    vec3 beam = dot(lightdir, lightdir) > 0.0 ? normalize(lightdir) : vec3(0.0, 0.0, -1.0);
    float cone = smoothstep(coneOuterCos, coneInnerCos, dot(-lightVector, beam));
    float falloff = 1.0 / (1.0 + 0.01 * distance + 0.0008 * distance * distance);
    float diffuse = max(dot(surfaceNormal, lightVector), 0.0);
    vec3 halfway = normalize(lightVector + toEye);
    float highlight = diffuse > 0.0 ? pow(max(dot(surfaceNormal, halfway), 0.0), shininess) : 0.0;
    return flashlightColor * cone * falloff * (albedo * diffuse + specularColor * highlight);
}

// The facet normal comes from the screen-space slope of the surface, turned towards the viewer. A
// sliver or edge-on triangle, or one so far out that neighbouring pixels share one position, leaves
// no slope to normalise (that would be NaN and blacken the pixel): it then faces the viewer.
vec3 facetNormalTowards(vec3 slope, vec3 toEye) {
    float slopeLengthSquared = dot(slope, slope);
    if (!(slopeLengthSquared > 1e-30)) return toEye;
    vec3 normal = slope * inversesqrt(slopeLengthSquared);
    return dot(normal, toEye) < 0.0 ? -normal : normal;
}

void main() {
    vec3 toEye = normalize(camPosition - worldPosition);
    // Sampled and differentiated outside the branches, where the derivatives are well defined.
    vec3 textureColor = texture(tex, texCoord).rgb;
    vec3 tangentSpaceNormal = texture(normalMap, texCoord).rgb * 2.0 - 1.0;
    vec3 surfaceSlope = cross(dFdx(worldPosition), dFdy(worldPosition));
    vec3 color;
    if (dot(worldNormal, worldNormal) > 1e-8) {
        vec3 geometricNormal = normalize(worldNormal) * (gl_FrontFacing ? 1.0 : -1.0);
        vec3 surfaceNormal = mappedNormal(geometricNormal, tangentSpaceNormal);
        vec3 albedo = textureColor;
        vec3 specularColor = material.specularColor * material.shininessStrength;
        float shininess = clamp(material.shininess, 1.0, 256.0);
        // A glowing surface glows in its own picture, not in a flat colour over it.
        color = (material.ambientColor + material.emissiveColor) * albedo +
                flashlight(surfaceNormal, toEye, albedo, specularColor, shininess);
    } else {
        vec3 facetNormal = facetNormalTowards(surfaceSlope, toEye);
        vec3 albedo = material.diffuseColor;
        color = material.ambientColor * albedo +
                flashlight(facetNormal, toEye, albedo, plainSpecular, plainShininess);
    }
    // Exposure curve: dark surfaces keep their value, a close wall in the beam does not burn out.
    fragColor = vec4(vec3(1.0) - exp(-color), material.opacity);
}
