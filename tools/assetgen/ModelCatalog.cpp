/*
 * Lists the models with, for each output file, its import kind, a material, the builder that makes
 * its mesh, and the facing rule and bounding box the self-check expects of the imported result.
 * Small helpers fill MaterialRecipe values: metal sets the textured look, glassMaterial and
 * glowing start from it and override fields, and airTubeMaterial and ghostMaterial build
 * untextured ones from scratch. The expected bounds are derived from the level constants, so they
 * follow any change made there.
 */
#include "ModelCatalog.h"

#include "LevelGeometry.h"
#include "ModelBuilders.h"

namespace assetgen {

namespace {

using namespace level;

MaterialRecipe metal(const std::string& name, const std::string& texture, float ambient, float specular,
                     float shininess) {
    MaterialRecipe recipe;
    recipe.name = name;
    // The blue channel is 8% above red and green, a slightly cold tint; diffuse is white, leaving
    // colour to the texture.
    recipe.ambient = glm::vec3(ambient, ambient, ambient * 1.08f);
    recipe.diffuse = glm::vec3(1.0f);
    recipe.specular = glm::vec3(specular);
    recipe.shininess = shininess;
    recipe.texturePath = texture;
    return recipe;
}

MaterialRecipe glassMaterial() {
    MaterialRecipe recipe = metal("windowGlass", "glass.png", 0.12f, 0.9f, 96.0f);
    // Opacity 0.3 on top of the metal settings leaves the pane mostly see-through.
    recipe.opacity = 0.3f;
    return recipe;
}

// No texture path is set, in line with the Plain kind of the air tube entry.
MaterialRecipe airTubeMaterial() {
    MaterialRecipe recipe;
    recipe.name = "airTubeCoating";
    recipe.ambient = glm::vec3(0.14f, 0.16f, 0.18f);
    recipe.diffuse = glm::vec3(0.30f, 0.36f, 0.40f);
    recipe.specular = glm::vec3(0.3f);
    recipe.shininess = 20.0f;
    return recipe;
}

MaterialRecipe glowing(const std::string& name, const std::string& texture, glm::vec3 ambient,
                       glm::vec3 emissive, float specular, float shininess) {
    // Starts from metal with ambient 0, then replaces ambient with the given colour and adds
    // emissive.
    MaterialRecipe recipe = metal(name, texture, 0.0f, specular, shininess);
    recipe.ambient = ambient;
    recipe.emissive = emissive;
    return recipe;
}

// Untextured, with the glow carried in ambient and the given opacity.
MaterialRecipe ghostMaterial(const std::string& name, glm::vec3 glow, glm::vec3 colour, float opacity) {
    MaterialRecipe recipe;
    recipe.name = name;
    recipe.ambient = glow;
    recipe.diffuse = colour;
    recipe.specular = glm::vec3(0.2f);
    recipe.shininess = 16.0f;
    recipe.opacity = opacity;
    return recipe;
}

// Glass pane bounds: the two upper diagonal faces at the glass apothem, 3 either side of their middle.
glm::vec3 glassLow() {
    // The window faces are diagonal, so apothem plus or minus half-width is projected onto the
    // axes with 0.70710678; with apothem 10.05 and half-width 3 this puts the lowest glass at y
    // 4.985 and the outermost at x -9.228.
    const float inner = (kGlassApothem - kWindowHalfWidth) * 0.70710678f;
    return {-(kGlassApothem + kWindowHalfWidth) * 0.70710678f, inner, -kWindowHalfLength};
}

glm::vec3 glassHigh() {
    // Both panes together span x -9.228..9.228 and reach 9.228 in y; z covers the window's length,
    // -8..8.
    const float outer = (kGlassApothem + kWindowHalfWidth) * 0.70710678f;
    return {outer, outer, kWindowHalfLength};
}

}  // namespace

std::vector<ModelRecipe> modelCatalog() {
    const glm::vec3 octagonLow(-kWallApothem, -kWallApothem, -kSectionHalfLength);
    const glm::vec3 octagonHigh(kWallApothem, kWallApothem, kSectionHalfLength);
    // The blades are crossed, so the fan spans the blade's long half extent, 20, along both x and
    // y, and the hub's half depth along z.
    const glm::vec3 fanHalf(kFanBladeHalfExtents.y, kFanBladeHalfExtents.y, kFanHubHalfDepth);
    const glm::vec3 tubeHalf(kAirTubeRadius, kAirTubeRadius, kAirTubeHalfLength);
    // Ring plus tube radius, 3.5, across x and z; only the tube radius, 0.5, in y, so with the
    // centre at y 4.5 the box spans y 4..5.
    const glm::vec3 torusHalf(kTorusRingRadius + kTorusTubeRadius, kTorusTubeRadius,
                              kTorusRingRadius + kTorusTubeRadius);
    const glm::vec3 torusCentre(0.0f, kTorusCentreY, 0.0f);
    const glm::vec3 doorHalf(kDoorHalfWidth, kDoorHalfHeight, kDoorHalfThickness);
    // Middle of the display's height, -6.5, on the column's +z face at z 2.
    const glm::vec3 displayCentre(0.0f, 0.5f * (kDisplayBottomY + kDisplayTopY), kStationHalfExtents.z);
    // Shared by both corridor section entries, so they use the same panel material.
    const MaterialRecipe wall = metal("corridorPanel", "corridor_panel.png", 0.16f, 0.55f, 40.0f);

    // Entries follow ModelRecipe's member order: file, kind, material, builder, facing, centre,
    // expected low, expected high, normal-map flag. The window corridor's box reaches z 17.5 to
    // take in the ledges beyond the section's half-length of 10. The ghost body's box takes x from
    // the torso's 0.45 and z from the head's 0.28, its widest parts, and y from the feet up to the
    // head's top. The visor's centre is the middle of its own box, (0, -0.03, -0.29).
    return {
        {"Meshes/corridor/separation.dae",
         ModelKind::Textured,
         metal("bulkheadSteel", "bulkhead.png", 0.16f, 0.5f, 32.0f),
         buildSeparation,
         Facing::Unchecked,
         {},
         {-kWallApothem, -kWallApothem, kSeparationBackZ},
         {kWallApothem, kWallApothem, 0.0f},
         true},
        {"Meshes/corridor/separation_door.dae",
         ModelKind::Textured,
         metal("doorSteel", "door.png", 0.2f, 0.6f, 48.0f),
         buildSeparationDoor,
         Facing::AwayFromCentre,
         {},
         -doorHalf,
         doorHalf,
         true},
        {"Meshes/corridor/corridor_w_window.dae",
         ModelKind::Textured,
         wall,
         buildCorridorWithWindow,
         Facing::WallsTowardsAxis,
         {},
         octagonLow,
         {kWallApothem, kWallApothem, kLedgeEndZ},
         true},
        {"Meshes/corridor/corridor_window.dae",
         ModelKind::Textured,
         glassMaterial(),
         buildCorridorWindow,
         Facing::TowardsAxis,
         {},
         glassLow(),
         glassHigh(),
         false},
        {"Meshes/corridor/corridor.dae",
         ModelKind::Textured,
         wall,
         buildCorridor,
         Facing::TowardsAxis,
         {},
         octagonLow,
         octagonHigh,
         true},
        {"Meshes/obstacles/cube.dae",
         ModelKind::Textured,
         metal("cargoCrate", "crate.png", 0.2f, 0.3f, 16.0f),
         buildCube,
         Facing::AwayFromCentre,
         {},
         glm::vec3(-kCubeHalfSize),
         glm::vec3(kCubeHalfSize),
         true},
        {"Meshes/obstacles/barObstacle.dae",
         ModelKind::Textured,
         metal("hazardBar", "bar.png", 0.2f, 0.4f, 24.0f),
         buildBar,
         Facing::AwayFromCentre,
         {},
         -kBarHalfExtents,
         kBarHalfExtents,
         true},
        {"Meshes/obstacles/bigFan.dae",
         ModelKind::Textured,
         metal("fanBlade", "fan.png", 0.18f, 0.6f, 48.0f),
         buildFan,
         Facing::AwayFromCentre,
         {},
         -fanHalf,
         fanHalf,
         true},
        {"Meshes/environment/airTube.dae",
         ModelKind::Plain,
         airTubeMaterial(),
         buildAirTube,
         Facing::AwayFromCentre,
         {},
         -tubeHalf,
         tubeHalf,
         false},
        {"Meshes/environment/airStation.dae",
         ModelKind::Textured,
         metal("stationHull", "station.png", 0.2f, 0.6f, 48.0f),
         buildAirStation,
         Facing::AwayFromCentre,
         {},
         -kStationHalfExtents,
         kStationHalfExtents,
         true},
        {"Meshes/environment/airStationDisplay.dae",
         ModelKind::AnimatedTexture,
         glowing("stationDisplay", "display.anim.png", glm::vec3(0.6f), glm::vec3(0.7f), 0.2f, 8.0f),
         buildAirStationDisplay,
         Facing::AwayFromCentre,
         displayCentre,
         {-kDisplayHalfWidth, kDisplayBottomY, kStationHalfExtents.z},
         {kDisplayHalfWidth, kDisplayTopY, kStationHalfExtents.z + kDisplayDepth},
         false},
        {"Meshes/environment/airTorus.dae",
         ModelKind::Textured,
         glowing("torusGlow", "torus.png", glm::vec3(0.4f, 0.45f, 0.5f), glm::vec3(0.2f, 0.55f, 0.65f), 0.8f,
                 64.0f),
         buildAirTorus,
         Facing::Unchecked,
         {},
         torusCentre - torusHalf,
         torusCentre + torusHalf,
         true},
        {"Meshes/environment/skybox.dae",
         ModelKind::Textured,
         glowing("starfield", "starfield.png", glm::vec3(1.0f), glm::vec3(1.0f), 0.0f, 1.0f),
         buildSkybox,
         Facing::TowardsCentre,
         {},
         glm::vec3(-kSkyboxHalfSize),
         glm::vec3(kSkyboxHalfSize),
         false},
        // Lit by a faint glow of its own rather than only by the flashlight, so it shows in the dark.
        {"Meshes/ghost/ghost_body.dae",
         ModelKind::Plain,
         ghostMaterial("ghostBody", glm::vec3(0.6f), glm::vec3(0.55f, 0.8f, 1.0f), 0.4f),
         buildGhostBody,
         Facing::Unchecked,
         {},
         {-0.45f, kGhostFeetY, -0.28f},
         {0.45f, kGhostHeadHigh.y, 0.28f},
         false},
        {"Meshes/ghost/ghost_visor.dae", ModelKind::Plain,
         ghostMaterial("ghostVisor", glm::vec3(3.0f), glm::vec3(0.4f, 1.0f, 0.9f), 0.85f), buildGhostVisor,
         Facing::AwayFromCentre, 0.5f * (kGhostVisorLow + kGhostVisorHigh), kGhostVisorLow, kGhostVisorHigh,
         false},
    };
}

}  // namespace assetgen
