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

// The facet normal comes from the screen-space slope of the surface, turned towards the viewer. A
// sliver or edge-on triangle, or one so far out that neighbouring pixels share one position, leaves
// no slope to normalise (that would be NaN and blacken the pixel): it then faces the viewer.
vec3 facetNormalTowards(vec3 slope, vec3 toEye) {
    float slopeLengthSquared = dot(slope, slope);
    if (!(slopeLengthSquared > 1e-30)) return toEye;
    vec3 normal = slope * inversesqrt(slopeLengthSquared);
    return dot(normal, toEye) < 0.0 ? -normal : normal;
}

// What the flashlight adds to a surface point; outside its cone nothing, and nothing is worked out.
vec3 flashlight(vec3 albedo, vec3 tangentSpaceNormal, vec3 surfaceSlope, bool textured) {
    if (bOn == 0) return vec3(0.0);
    vec3 toLight = lightpos.xyz / lightpos.w - worldPosition;
    float distance = length(toLight);
    vec3 lightVector = toLight / max(distance, 1e-4);
    vec3 beam = dot(lightdir, lightdir) > 0.0 ? normalize(lightdir) : vec3(0.0, 0.0, -1.0);
    float cone = smoothstep(coneOuterCos, coneInnerCos, dot(-lightVector, beam));
    if (cone <= 0.0) return vec3(0.0);

    vec3 toEye = normalize(camPosition - worldPosition);
    vec3 surfaceNormal;
    vec3 specularColor;
    float shininess;
    if (textured) {
        vec3 geometricNormal = normalize(worldNormal) * (gl_FrontFacing ? 1.0 : -1.0);
        surfaceNormal = mappedNormal(geometricNormal, tangentSpaceNormal);
        specularColor = material.specularColor * material.shininessStrength;
        shininess = clamp(material.shininess, 1.0, 256.0);
    } else {
        surfaceNormal = facetNormalTowards(surfaceSlope, toEye);
        specularColor = plainSpecular;
        shininess = plainShininess;
    }
    float falloff = 1.0 / (1.0 + 0.01 * distance + 0.0008 * distance * distance);
    float diffuse = max(dot(surfaceNormal, lightVector), 0.0);
    vec3 halfway = normalize(lightVector + toEye);
    float highlight = diffuse > 0.0 ? pow(max(dot(surfaceNormal, halfway), 0.0), shininess) : 0.0;
    return flashlightColor * cone * falloff * (albedo * diffuse + specularColor * highlight);
}

void main() {
    // Sampled and differentiated before any branch, where the derivatives are well defined.
    vec3 textureColor = texture(tex, texCoord).rgb;
    vec3 tangentSpaceNormal = texture(normalMap, texCoord).rgb * 2.0 - 1.0;
    vec3 surfaceSlope = cross(dFdx(worldPosition), dFdy(worldPosition));
    // Untextured meshes have no normals: they light a flat colour.
    bool textured = dot(worldNormal, worldNormal) > 1e-8;
    vec3 albedo = textured ? textureColor : material.diffuseColor;
    // A glowing surface glows in its own picture, not in a flat colour over it.
    vec3 ambient = textured ? material.ambientColor + material.emissiveColor : material.ambientColor;
    vec3 color = ambient * albedo + flashlight(albedo, tangentSpaceNormal, surfaceSlope, textured);
    // Exposure curve: dark surfaces keep their value, a close wall in the beam does not burn out.
    fragColor = vec4(vec3(1.0) - exp(-color), material.opacity);
}
