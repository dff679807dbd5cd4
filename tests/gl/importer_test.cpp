/*
 * Tests ObjectLoader's import of model files into MeshData, a Material and a mesh, along with the
 * texture-path, primitive and cluster helpers it relies on. The tests write Collada text built by
 * ColladaFixture, an Assimp binary written from a hand-built scene, or OBJ text. They then
 * construct an ObjectLoader while capturing what it prints to stdout, and compare that output and
 * the loaded data. Death tests run the loader in a child whose stdout is pointed at stderr, so its
 * report can be matched. The last test walks the generated game models and checks that each mesh's
 * clusters cover its triangles exactly once.
 */
#include "import/ObjectLoader.h"

#include "import/TexturePath.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/MeshClusters.h"
#include "render/Shader.h"
#include "render/Texture.h"
#include "render_test_support.h"

#include <assimp/material.h>
#include <assimp/scene.h>
#include <gtest/gtest.h>
#include <assimp/Exporter.hpp>
#include <assimp/Importer.hpp>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>

namespace {

// A one-geometry Collada file. Every input shares the corner indices; vcount gives each face's corners.
struct ColladaFixture {
    // Flat arrays: three floats per position and per normal, two per UV. An empty normals or uvs
    // array leaves that input out of the file.
    std::vector<float> positions;
    std::vector<float> normals;
    std::vector<float> uvs;
    std::vector<int> cornerCounts;
    std::vector<int> corners;
    std::string texture;  // diffuse image path, none when empty

    // Builds the whole document in one stream. The image, surface and sampler appear only when
    // texture is set; otherwise the diffuse is a fixed colour.
    std::string text() const {
        std::ostringstream out;
        const auto source = [&](const char* id, const std::vector<float>& values, const char* params) {
            // The stride is the number of parameter letters, so "XYZ" gives 3 and twelve position
            // floats give an accessor count of 4.
            const size_t stride = std::string(params).size();
            out << "<source id=\"" << id << "\"><float_array id=\"" << id << "-array\" count=\""
                << values.size() << "\">";
            for (float v : values) {
                out << v << " ";
            }
            out << "</float_array><technique_common><accessor source=\"#" << id << "-array\" count=\""
                << values.size() / stride << "\" stride=\"" << stride << "\">";
            for (char p : std::string(params)) {
                out << "<param name=\"" << p << "\" type=\"float\"/>";
            }
            out << "</accessor></technique_common></source>\n";
        };
        out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
               "<COLLADA xmlns=\"http://www.collada.org/2005/11/COLLADASchema\" version=\"1.4.1\">\n"
               "<asset><unit name=\"meter\" meter=\"1\"/><up_axis>Y_UP</up_axis></asset>\n";
        if (!texture.empty()) {
            out << "<library_images><image id=\"image\"><init_from>" << texture
                << "</init_from></image></library_images>\n";
        }
        out << "<library_effects><effect id=\"effect\"><profile_COMMON>";
        if (!texture.empty()) {
            out << "<newparam sid=\"surface\"><surface "
                   "type=\"2D\"><init_from>image</init_from></surface></newparam>"
                   "<newparam sid=\"sampler\"><sampler2D><source>surface</source></sampler2D></newparam>";
        }
        out << "<technique sid=\"common\"><phong><diffuse>";
        if (texture.empty()) {
            out << "<color>0.2 0.4 0.6 1</color>";
        } else {
            out << "<texture texture=\"sampler\" texcoord=\"UVMap\"/>";
        }
        out << "</diffuse></phong></technique></profile_COMMON></effect></library_effects>\n"
               "<library_materials><material id=\"material\" name=\"panel\"><instance_effect "
               "url=\"#effect\"/>"
               "</material></library_materials>\n"
               "<library_geometries><geometry id=\"geometry\"><mesh>\n";
        source("positions", positions, "XYZ");
        if (!normals.empty()) {
            source("normals", normals, "XYZ");
        }
        if (!uvs.empty()) {
            source("uvs", uvs, "ST");
        }
        // Every input uses offset 0, so a single index in <p> selects the position, normal and UV
        // together.
        out << "<vertices id=\"vertices\"><input semantic=\"POSITION\" source=\"#positions\"/></vertices>\n"
            << "<polylist material=\"symbol\" count=\"" << cornerCounts.size() << "\">"
            << "<input semantic=\"VERTEX\" source=\"#vertices\" offset=\"0\"/>";
        if (!normals.empty()) {
            out << "<input semantic=\"NORMAL\" source=\"#normals\" offset=\"0\"/>";
        }
        if (!uvs.empty()) {
            out << "<input semantic=\"TEXCOORD\" source=\"#uvs\" offset=\"0\" set=\"0\"/>";
        }
        out << "<vcount>";
        for (int n : cornerCounts) {
            out << n << " ";
        }
        out << "</vcount><p>";
        for (int c : corners) {
            out << c << " ";
        }
        out << "</p></polylist>\n</mesh></geometry></library_geometries>\n"
               "<library_visual_scenes><visual_scene id=\"scene\"><node id=\"node\">"
               "<instance_geometry url=\"#geometry\"><bind_material><technique_common>"
               "<instance_material symbol=\"symbol\" target=\"#material\"/>"
               "</technique_common></bind_material></instance_geometry></node></visual_scene>"
               "</library_visual_scenes>\n<scene><instance_visual_scene "
               "url=\"#scene\"/></scene>\n</COLLADA>\n";
        return out.str();
    }
};

// Two triangles forming a unit square in the z = 0 plane, sharing the corners 0 and 2; u = x / 2, v = y / 2.
ColladaFixture square() {
    ColladaFixture model;
    model.positions = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    model.normals = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
    // Each UV is half its position, so corner 2 at (1,1) gets (0.5, 0.5).
    model.uvs = {0, 0, 0.5f, 0, 0.5f, 0.5f, 0, 0.5f};
    model.cornerCounts = {3, 3};
    model.corners = {0, 1, 2, 0, 2, 3};
    return model;
}

// True for an empty array.
bool allFinite(const std::vector<float>& values) {
    return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
}

// Reads the three floats of the given vertex from a flat xyz array, without a bounds check.
glm::vec3 at(const std::vector<float>& array, size_t vertex) {
    return {array[3 * vertex], array[3 * vertex + 1], array[3 * vertex + 2]};
}

class ImporterTest : public testing::Test {
protected:
    // gameFolder is declared before scratch, so it is initialised first and holds the working
    // directory from before ScratchDirectory is built; the shader paths are taken from it.
    ImporterTest() : shader(gameFolder / "Shader/simple.vert", gameFolder / "Shader/simple.frag") {}

    // Imports `model` from a file and returns what the import printed.
    std::string import(const std::string& text, int kind, const std::string& file = "model.dae") {
        // make_unique builds the new loader before the assignment destroys the previous one.
        writeFile(file, text);
        return capturedStdout(
            [&] { loader = std::make_unique<ObjectLoader>(file.c_str(), &shader, kind, "Fixture"); });
    }

    const std::filesystem::path gameFolder = std::filesystem::current_path();
    ScratchDirectory scratch;
    Shader shader;
    std::unique_ptr<ObjectLoader> loader;
};

TEST_F(ImporterTest, SharedVerticesAreKeptOnceAndSumTheirTangents) {
    EXPECT_EQ(import(square().text(), Plain), "\tFixture\n");
    const MeshData& data = loader->meshData;
    // The shared corners are not duplicated: six indices refer to four vertices.
    EXPECT_EQ(data.vertexCount(), 4u);
    EXPECT_EQ(data.indexCount(), 6u);
    EXPECT_EQ(data.positions.size(), 12u);
    const glm::vec3 single = at(data.tangents, 1);
    EXPECT_GT(single.x, 0.0f);
    EXPECT_EQ(single.y, 0.0f);
    // Corners 0 and 2 belong to both triangles, and both triangles give the same tangent, so their
    // sums are exactly twice that of vertex 1, which only the first triangle touches; the
    // bitangent of corner 0 is likewise twice that of corner 3.
    EXPECT_EQ(at(data.tangents, 0), 2.0f * single);
    EXPECT_EQ(at(data.tangents, 2), 2.0f * single);
    EXPECT_EQ(at(data.bitangents, 0), 2.0f * at(data.bitangents, 3));
    EXPECT_EQ(at(data.normals, 2), glm::vec3(0, 0, 1));
    EXPECT_NE(dynamic_cast<BasicMesh*>(loader->mesh), nullptr);
}

// Every material key the importer reads, each with a value no other key has, so a key read into the
// wrong field or passed in the wrong constructor slot cannot go unseen.
struct ColorKey {
    const char* key;
    glm::vec3 value;
    // A pointer to the Material member that must receive this key's value.
    glm::vec3 Material::*field;
};
const ColorKey colorKeys[] = {
    {"$clr.ambient", {0.11f, 0.12f, 0.13f}, &Material::ambient},
    {"$clr.diffuse", {0.21f, 0.22f, 0.23f}, &Material::diffuse},
    {"$clr.specular", {0.31f, 0.32f, 0.33f}, &Material::specular},
    {"$clr.emissive", {0.41f, 0.42f, 0.43f}, &Material::emissive},
    {"$clr.transparent", {0.51f, 0.52f, 0.53f}, &Material::transparent},
    {"$clr.reflective", {0.61f, 0.62f, 0.63f}, &Material::reflective},
};
struct FloatKey {
    const char* key;
    float value;
    float Material::*field;
};
const FloatKey floatKeys[] = {
    {"$mat.shininess", 17.0f, &Material::shininess},
    {"$mat.reflectivity", 0.71f, &Material::reflectivity},
    {"$mat.opacity", 0.81f, &Material::opacity},
    {"$mat.shinpercent", 0.91f, &Material::shininessStrength},
};
const char* const materialName = "brushed steel";
constexpr int shadingModel = 3;

// One triangle with the material above, written in Assimp's own format, which keeps every key as set.
void writeMaterialFixture(const std::string& path) {
    // The arrays are allocated with new because the aiScene destructor deletes its nodes, meshes
    // and materials when scene leaves scope.
    aiScene scene;
    scene.mRootNode = new aiNode();
    scene.mRootNode->mNumMeshes = 1;
    scene.mRootNode->mMeshes = new unsigned int[1]{0};
    auto* mesh = new aiMesh();
    mesh->mPrimitiveTypes = aiPrimitiveType_TRIANGLE;
    mesh->mNumVertices = 3;
    mesh->mVertices = new aiVector3D[3]{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh->mNormals = new aiVector3D[3]{{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    mesh->mNumFaces = 1;
    mesh->mFaces = new aiFace[1];
    mesh->mFaces[0].mNumIndices = 3;
    mesh->mFaces[0].mIndices = new unsigned int[3]{0, 1, 2};
    scene.mNumMeshes = 1;
    scene.mMeshes = new aiMesh* [1] { mesh };

    auto* material = new aiMaterial();
    const aiString name(materialName);
    material->AddProperty(&name, AI_MATKEY_NAME);
    material->AddProperty(&shadingModel, 1, AI_MATKEY_SHADING_MODEL);
    const int twoSided = 1;
    material->AddProperty(&twoSided, 1, AI_MATKEY_TWOSIDED);
    for (const ColorKey& color : colorKeys) {
        // Colours are stored with alpha 1; only rgb is compared later.
        const aiColor4D value(color.value.r, color.value.g, color.value.b, 1.0f);
        material->AddProperty(&value, 1, color.key, 0, 0);
    }
    for (const FloatKey& scalar : floatKeys) {
        material->AddProperty(&scalar.value, 1, scalar.key, 0, 0);
    }
    scene.mNumMaterials = 1;
    scene.mMaterials = new aiMaterial* [1] { material };
    Assimp::Exporter exporter;
    // ASSERT only returns from this helper; the calling test keeps going and then fails when it
    // loads the file.
    ASSERT_EQ(exporter.Export(&scene, "assbin", path), AI_SUCCESS) << exporter.GetErrorString();
}

TEST_F(ImporterTest, MaterialTakesEveryKeyIntoItsOwnField) {
    writeMaterialFixture("material.assbin");
    // The printed output is discarded; only the material is checked.
    capturedStdout(
        [&] { loader = std::make_unique<ObjectLoader>("material.assbin", &shader, Plain, "Fixture"); });
    const Material& material = *loader->material;
    EXPECT_EQ(material.name, materialName);
    EXPECT_EQ(material.shadingModel, shadingModel);
    EXPECT_TRUE(material.twoSided);
    for (const ColorKey& color : colorKeys) {
        EXPECT_EQ(material.*color.field, color.value) << color.key;
    }
    for (const FloatKey& scalar : floatKeys) {
        EXPECT_EQ(material.*scalar.field, scalar.value) << scalar.key;
    }
}

TEST_F(ImporterTest, FacesWithoutThreeCornersAreReportedAndOnlyTrianglesBuilt) {
    ColladaFixture model = square();
    // The first face has four corners and the second has two; neither is a triangle.
    model.cornerCounts = {4, 2};
    model.corners = {0, 1, 2, 3, 0, 1};
    const std::string output = import(model.text(), Plain);
    EXPECT_EQ(output,
              "\tFixture\n"
              "ObjectLoader pressumed 3 Vertices, but found face with 4 Vertices\n"
              "ObjectLoader pressumed 3 Vertices, but found face with 2 Vertices\n");
    // Of the two faces, only one triangle of three indices and three vertices is built.
    EXPECT_EQ(loader->meshData.indexCount(), 3u);
    EXPECT_EQ(loader->meshData.vertexCount(), 3u);
}

// Without texture coordinates, or with coordinates on one line, a triangle spans no area in UV space.
TEST_F(ImporterTest, TrianglesWithoutUvAreaGiveZeroTangentsNotInfinities) {
    ColladaFixture noUvs = square();
    noUvs.uvs.clear();
    ColladaFixture lineUvs = square();
    // (0,0), (1,1), (2,2) and (3,3) all lie on the line u = v, so no triangle spans any UV area.
    lineUvs.uvs = {0, 0, 1, 1, 2, 2, 3, 3};
    for (const ColladaFixture& model : {noUvs, lineUvs}) {
        import(model.text(), Textured);
        const MeshData& data = loader->meshData;
        ASSERT_EQ(data.indexCount(), 6u);
        EXPECT_TRUE(allFinite(data.tangents));
        EXPECT_TRUE(allFinite(data.bitangents));
        // Exactly zero, not merely finite.
        EXPECT_EQ(data.tangents, std::vector<float>(data.tangents.size(), 0.0f));
        EXPECT_EQ(data.bitangents, std::vector<float>(data.bitangents.size(), 0.0f));
    }
    import(noUvs.text(), Textured);
    ASSERT_EQ(loader->meshData.vertexCount(), 4u);
    // Without UVs the texture coordinates are zero-filled, two per vertex: 4 * 2 = 8.
    EXPECT_EQ(loader->meshData.texCoords, std::vector<float>(8, 0.0f));
}

TEST_F(ImporterTest, MissingNormalsTakeTheFaceNormal) {
    ColladaFixture model = square();
    model.normals.clear();
    import(model.text(), Textured);
    const MeshData& data = loader->meshData;
    for (size_t vertex = 0; vertex < data.vertexCount(); ++vertex) {
        // The square is wound counter-clockwise in the z = 0 plane, so its face normal is +z.
        EXPECT_EQ(at(data.normals, vertex), glm::vec3(0, 0, 1)) << vertex;
    }
}

// Two materials keep two meshes apart after pre-transformation; both share one vertex numbering.
TEST_F(ImporterTest, SeveralMeshesKeepTheirOwnVertices) {
    // Two materials, so the OBJ import keeps two meshes.
    writeFile("two.mtl", "newmtl a\nKd 1 0 0\nnewmtl b\nKd 0 1 0\n");
    import(
        "mtllib two.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nv 5 5 5\nv 6 5 5\nv 5 6 5\n"
        "usemtl a\nf 1 2 3\nusemtl b\nf 4 5 6\n",
        Plain, "two.obj");
    const MeshData& data = loader->meshData;
    ASSERT_EQ(data.vertexCount(), 6u);
    ASSERT_EQ(data.indexCount(), 6u);
    std::vector<float> cornerSums;
    for (int triangle = 0; triangle < 2; ++triangle) {
        glm::vec3 sum(0.0f);
        for (int corner = 0; corner < 3; ++corner) {
            // Triangle sums: (0,0,0)+(1,0,0)+(0,1,0) gives 2, and (5,5,5)+(6,5,5)+(5,6,5) gives
            // 47; sorting lets either mesh come first.
            sum += at(data.positions, data.indexArray[3 * triangle + corner]);
        }
        cornerSums.push_back(sum.x + sum.y + sum.z);
    }
    std::sort(cornerSums.begin(), cornerSums.end());
    EXPECT_EQ(cornerSums, (std::vector<float>{2.0f, 47.0f}));
}

struct TextureCase {
    int kind;
    std::string path;
    std::string printed;            // after the loader's name line
    std::vector<std::string> keys;  // texture cache keys afterwards
};

TEST_F(ImporterTest, TexturePathsAreSplitIntoTheRequestsOfTheirKind) {
    writePng("Textures/highq/floor.png", 2, 2, 0x808080);
    writePng("Textures/normalMaps/noNormalMap.png", 1, 1, 0x8080ff);
    writePng("Textures/highq/screen/frames1.png", 1, 1, 0x00ff00);
    writePng("Textures/highq/screen/frames2.png", 1, 1, 0x00ff00);
    // Each cache key is the path as given, followed by a frame number or "normal". A colour
    // texture that fails to load still leaves its normal key, paths rejected as leaving the folder
    // leave no key, and Plain ignores the texture.
    const TextureCase cases[] = {
        {Textured, "floor.png", "", {"floor.png", "floor.pngnormal"}},
        {AnimatedTexture,
         "screen.frames.png",
         "\t\tanimierte Textur\n",
         {"screen.frames.png1", "screen.frames.png2", "screen.frames.pngnormal"}},
        {Textured, "", "no texture file found\n", {}},
        {AnimatedTexture, "", "\t\tanimierte Textur\n", {}},
        {Plain, "floor.png", "", {}},
        {Textured, "./floor.png", "couldnt load texture: Textures/highq/./floor\n", {"./floor.pngnormal"}},
        {Textured, "noext", "couldnt load texture: Textures/highq/noext.\n", {"noextnormal"}},
        {AnimatedTexture, "screen.png", "\t\tanimierte Textur\n", {"screen.pngnormal"}},
        {Textured, "../floor.png", "texture path leaves the texture folder: ../floor.png\n", {}},
        {Textured, "/etc/floor.png", "texture path leaves the texture folder: /etc/floor.png\n", {}},
    };
    for (const TextureCase& c : cases) {
        SCOPED_TRACE(c.path + " kind " + std::to_string(c.kind));
        ColladaFixture model = square();
        model.texture = c.path;
        EXPECT_EQ(import(model.text(), c.kind), "\tFixture\n" + c.printed);
        std::vector<std::string> keys;
        for (const auto& entry : textureCache) {
            keys.push_back(entry.first);
        }
        EXPECT_EQ(keys, c.keys);
        EXPECT_EQ(dynamic_cast<TexturedMesh*>(loader->mesh) != nullptr, c.kind != Plain);
        glGetError();
        // Each mesh must draw without a GL error, even when its texture failed to load.
        loader->mesh->draw(glm::mat4(1.0f));
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        // The loader is destroyed before the textures are released, so the next case starts with
        // an empty cache.
        loader.reset();
        releaseTextures();
    }
}

TEST(TexturePath, SplitsLikeALineReaderAtEveryDot) {
    EXPECT_EQ(splitTexturePath("wall.png"), (std::vector<std::string>{"wall", "png"}));
    EXPECT_EQ(splitTexturePath("screen.frames.png"), (std::vector<std::string>{"screen", "frames", "png"}));
    // The string is split at every dot. Empty pieces between or before dots are kept, but a
    // trailing dot adds no piece, so "a..b." gives a, "", b.
    EXPECT_EQ(splitTexturePath("./wall.png"), (std::vector<std::string>{"", "/wall", "png"}));
    EXPECT_EQ(splitTexturePath("a..b."), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(splitTexturePath("tex/wall.png"), (std::vector<std::string>{"tex/wall", "png"}));
    // Unsafe paths are parent steps with either slash, absolute paths and a drive prefix; dots
    // inside names, and a leading "./", stay safe.
    for (const char* unsafe : {"../a.png", "tex/../../a.png", "/abs/a.png", "tex\\..\\a.png", "C:a.png"}) {
        EXPECT_FALSE(isSafeTexturePath(unsafe)) << unsafe;
    }
    for (const char* safe : {"a.png", "./a.png", "tex/a..b.png", "...png"}) {
        EXPECT_TRUE(isSafeTexturePath(safe)) << safe;
    }
}

TEST(Primitives, QuadTriangleAndUnknownShapes) {
    struct Case {
        int shape;
        std::vector<uint32_t> corners;
        std::vector<float> positions;
    };
    // An unknown shape, 7, gives empty arrays but still a Plain mesh with the default material and
    // no output.
    const Case cases[] = {
        {Quad, {0, 1, 2, 0, 2, 3}, {-1, 1, 0, -1, -1, 0, 1, -1, 0, 1, 1, 0}},
        {Triangle, {0, 1, 2}, {-1, -1, 0, 1, -1, 0, 0, 1, 0}},
        {7, {}, {}},
    };
    Shader hud("Shader/hud.vert", "Shader/hud.frag");
    for (const Case& c : cases) {
        std::unique_ptr<ObjectLoader> loader;
        EXPECT_EQ(capturedStdout([&] { loader = std::make_unique<ObjectLoader>(c.shape, &hud, "Hud Bar"); }),
                  "");
        EXPECT_EQ(loader->meshData.indexArray, c.corners);
        EXPECT_EQ(loader->meshData.positions, c.positions);
        EXPECT_EQ(loader->kind, Plain);
        EXPECT_EQ(loader->material->name, "simpleMaterial");
        EXPECT_EQ(loader->mesh->name, "Hud Bar");
        EXPECT_NE(dynamic_cast<BasicMesh*>(loader->mesh), nullptr);
    }
    ObjectLoader quad(Quad, &hud, "Hud Bar");
    EXPECT_EQ(quad.meshData.bounds.min, glm::vec3(-1.0f, -1.0f, 0.0f));
    EXPECT_EQ(quad.meshData.bounds.max, glm::vec3(1.0f, 1.0f, 0.0f));
}

void importWithOutputOnStderr(const std::string& path) {
    // Runs in the death-test child; pointing stdout at stderr lets EXPECT_EXIT match what the
    // loader prints.
    dup2(STDERR_FILENO, STDOUT_FILENO);
    ObjectLoader loader(path.c_str(), nullptr, Textured, "Broken");
}

TEST(ImporterDeathTest, UnreadableModelFilesEndTheProgramWithAssimpsReport) {
    ScratchDirectory scratch;
    const std::string valid = square().text();
    writeFile("empty.dae", "");
    writeFile("truncated.dae", valid.substr(0, valid.size() / 2));
    const char randomBytes[] = "\x7f\x45\x4c\x00\xff\xfe random bytes \x01\x02";
    // Passing the length keeps the embedded zero byte, which a plain C-string constructor would
    // stop at.
    writeFile("random.dae", std::string(randomBytes, sizeof randomBytes - 1));
    for (const std::string file : {"missing.dae", "empty.dae", "truncated.dae", "random.dae"}) {
        // The child must exit with 255, printing the name line, "Failed to read File:" with the
        // file name, and at least one further line of report.
        EXPECT_EXIT(importWithOutputOnStderr(file), testing::ExitedWithCode(255),
                    "\tBroken\nFailed to read File: " + file + "\n.+\n")
            << file;
    }
}

// A FIFO would block the import until a writer came; the alarm ends a child that hangs on one.
void importWatchedWithOutputOnStderr(const std::string& path) {
    // If the child hangs, SIGALRM ends it after 60 seconds, so EXPECT_EXIT fails instead of
    // blocking the run.
    alarm(60);
    importWithOutputOnStderr(path);
}

TEST(ImporterDeathTest, ModelPathsThatAreNoRegularFilesEndTheProgramWithAssimpsReport) {
    ScratchDirectory scratch;
    std::filesystem::create_directory("folder.dae");
    // If mkfifo failed, the loop would be testing a missing file rather than a FIFO.
    ASSERT_EQ(mkfifo("fifo.dae", 0600), 0);
    for (const std::string file : {"folder.dae", "fifo.dae"}) {
        EXPECT_EXIT(importWatchedWithOutputOnStderr(file), testing::ExitedWithCode(255),
                    "\tBroken\nFailed to read File: " + file + "\n.+\n")
            << file;
    }
}

}  // namespace

namespace {

// Every index must name an existing vertex.
bool allCornersValid(const MeshData& data) {
    return std::all_of(data.indexArray.begin(), data.indexArray.end(),
                       [&](uint32_t corner) { return corner < data.vertexCount(); });
}

// The clusters of a mesh follow one another through its index array, so together they hold each
// triangle exactly once; each stays within its size and box and faces as its cone says.
void expectClustersCoverEachTriangleOnce(const Mesh& mesh) {
    const MeshData& data = *mesh.data;
    uint32_t nextIndex = 0;
    for (const MeshCluster& cluster : mesh.clusters) {
        SCOPED_TRACE("cluster from index " + std::to_string(cluster.firstIndex));
        // Clusters must follow one another; for example, clusters of 30 and then 12 indices start
        // at 0 and 30.
        ASSERT_EQ(cluster.firstIndex, nextIndex);
        ASSERT_GT(cluster.indexCount, 0u);
        ASSERT_EQ(cluster.indexCount % 3, 0u);
        EXPECT_LE(cluster.indexCount / 3, clusterMostTriangles);
        nextIndex += cluster.indexCount;
        ASSERT_LE(nextIndex, data.indexCount());
        const glm::vec3 size = cluster.bounds.max - cluster.bounds.min;
        // A one-triangle cluster is allowed to exceed clusterLongestSide.
        if (cluster.indexCount > 3) {
            EXPECT_LE(std::max({size.x, size.y, size.z}), clusterLongestSide);
        }
        for (uint32_t index = cluster.firstIndex; index < nextIndex; index += 3) {
            glm::vec3 corners[3];
            for (uint32_t corner = 0; corner < 3; ++corner) {
                corners[corner] = data.records[data.indexArray[index + corner]].position;
                // clamp leaves a corner unchanged only when it lies inside the cluster's box.
                EXPECT_EQ(glm::clamp(corners[corner], cluster.bounds.min, cluster.bounds.max),
                          corners[corner]);
            }
            const glm::vec3 winding = glm::cross(corners[1] - corners[0], corners[2] - corners[0]);
            // Degenerate triangles and clusters whose cone cosine is not positive skip the cone
            // check; 1e-5 allows for rounding.
            if (glm::length(winding) > 0.0f && cluster.coneCosine > 0.0f) {
                EXPECT_GE(glm::dot(glm::normalize(winding), cluster.coneAxis), cluster.coneCosine - 1e-5f);
            }
        }
    }
    // The clusters must reach the end of the index array, leaving no triangle outside them.
    EXPECT_EQ(nextIndex, data.indexCount());
}

// Runs inside the game folder, on the models the asset generator wrote there.
TEST(GeneratedModels, ImportAsOneTriangleMeshWithNormalsAndTheirTextures) {
    Shader simple("Shader/simple.vert", "Shader/simple.frag");
    for (const GeneratedModel& model : generatedModels) {
        SCOPED_TRACE(model.file);
        Assimp::Importer importer;
        // Reads the file directly with Assimp to check it as written, independently of
        // ObjectLoader.
        const aiScene* scene = importer.ReadFile(model.file, 0x103);
        ASSERT_NE(scene, nullptr) << importer.GetErrorString();
        ASSERT_EQ(scene->mNumMeshes, 1u);
        EXPECT_EQ(scene->mNumMaterials, 1u);
        const aiMesh& mesh = *scene->mMeshes[0];
        EXPECT_EQ(mesh.mPrimitiveTypes, static_cast<unsigned int>(aiPrimitiveType_TRIANGLE));
        EXPECT_TRUE(mesh.HasNormals());
        aiString texture;
        scene->mMaterials[0]->GetTexture(aiTextureType_DIFFUSE, 0, &texture);
        // Two pieces for name.ext and three for an animated name.frames.ext; the name must also
        // contain no '/'.
        const size_t pieces = splitTexturePath(texture.C_Str()).size();
        if (model.kind != Plain) {
            EXPECT_TRUE(mesh.HasTextureCoords(0));
            EXPECT_EQ(pieces, model.kind == AnimatedTexture ? 3u : 2u) << texture.C_Str();
            EXPECT_EQ(std::string(texture.C_Str()).find('/'), std::string::npos) << texture.C_Str();
        }

        std::unique_ptr<ObjectLoader> loader;
        const std::string output = capturedStdout(
            [&] { loader = std::make_unique<ObjectLoader>(model.file, &simple, model.kind, model.name); });
        EXPECT_EQ(output, std::string("\t") + model.name + "\n" +
                              (model.kind == AnimatedTexture ? "\t\tanimierte Textur\n" : ""));
        const MeshData& data = loader->meshData;
        EXPECT_GT(data.indexCount(), 0u);
        // One triangle per face, since the mesh holds only triangles.
        EXPECT_EQ(data.indexCount(), 3 * mesh.mNumFaces);
        EXPECT_TRUE(allCornersValid(data));
        expectClustersCoverEachTriangleOnce(*loader->mesh);
        for (const std::vector<float>* array :
             {&data.positions, &data.normals, &data.tangents, &data.bitangents}) {
            EXPECT_TRUE(allFinite(*array));
        }
        EXPECT_EQ(dynamic_cast<TexturedMesh*>(loader->mesh) != nullptr, model.kind != Plain);
        if (model.kind != Plain) {
            const std::vector<Texture*>& textures = loader->material->textures;
            EXPECT_GE(textures.size(), model.kind == AnimatedTexture ? 2u : 1u);
            EXPECT_TRUE(
                std::none_of(textures.begin(), textures.end(), [](Texture* t) { return t == nullptr; }));
            EXPECT_NE(loader->material->normalMap, nullptr);
        }
        // Only the model named "Corridor Window" may have opacity below 1.
        EXPECT_EQ(loader->material->opacity < 1.0f, std::string(model.name) == "Corridor Window");
    }
    releaseTextures();
}

}  // namespace
