/*
 * Builds an Assimp scene in memory from one MeshBuilder and one MaterialRecipe, exports it to
 * Collada XML, and writes that XML to the given path. makeMesh and makeMaterial allocate their
 * parts with new and hand them to the scene, whose destructor frees them along with the root node.
 * Before writing, the created and modified timestamps in the exported XML are overwritten with the
 * fixed stamp. Failures put a message into error and return false.
 */
#include "ColladaWriter.h"

#include <assimp/material.h>
#include <assimp/scene.h>
#include <assimp/Exporter.hpp>

#include <fstream>
#include <memory>

namespace assetgen {

namespace {

// The exporter stamps the time of export; a fixed stamp keeps the files identical between runs.
constexpr const char* kFixedTimestamp = "2000-01-01T00:00:00";

// Only the first occurrence of the element is changed, and a missing open or close tag leaves xml
// untouched. For "<created>X</created>", the text between the tags, here "X", is replaced.
void replaceElementText(std::string& xml, const std::string& element, const std::string& text) {
    const std::string open = "<" + element + ">";
    const std::string close = "</" + element + ">";
    size_t start = xml.find(open);
    size_t end = start == std::string::npos ? std::string::npos : xml.find(close, start);
    if (end != std::string::npos) {
        xml.replace(start + open.size(), end - start - open.size(), text);
    }
}

// The unique_ptr holds the mesh while it is filled, and release() passes it to the scene. Faces
// are the indices divided by three, rounded down, so 7 indices make 2 faces and the last index is
// dropped.
aiMesh* makeMesh(const MeshBuilder& builder, bool withUvs, const std::string& name) {
    auto mesh = std::make_unique<aiMesh>();
    mesh->mName = aiString(name);
    mesh->mPrimitiveTypes = aiPrimitiveType_TRIANGLE;
    // Index 0 is the scene's only material.
    mesh->mMaterialIndex = 0;
    const std::vector<Vertex>& vertices = builder.vertices();
    mesh->mNumVertices = static_cast<unsigned>(vertices.size());
    mesh->mVertices = new aiVector3D[vertices.size()];
    mesh->mNormals = new aiVector3D[vertices.size()];
    if (withUvs) {
        // The UVs are stored in three components with z set to 0, and mNumUVComponents tells the
        // exporter to write only two of them.
        mesh->mTextureCoords[0] = new aiVector3D[vertices.size()];
        mesh->mNumUVComponents[0] = 2;
    }
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        mesh->mVertices[i] = aiVector3D(v.position.x, v.position.y, v.position.z);
        mesh->mNormals[i] = aiVector3D(v.normal.x, v.normal.y, v.normal.z);
        if (withUvs) {
            mesh->mTextureCoords[0][i] = aiVector3D(v.uv.x, v.uv.y, 0.0f);
        }
    }
    const std::vector<uint32_t>& indices = builder.indices();
    mesh->mNumFaces = static_cast<unsigned>(indices.size() / 3);
    mesh->mFaces = new aiFace[mesh->mNumFaces];
    for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
        aiFace& face = mesh->mFaces[f];
        face.mNumIndices = 3;
        face.mIndices = new unsigned[3]{indices[3 * f], indices[3 * f + 1], indices[3 * f + 2]};
    }
    return mesh.release();
}

// The material is Phong and one-sided. Its colours, shininess and opacity come straight from the
// recipe.
aiMaterial* makeMaterial(const MaterialRecipe& recipe) {
    auto material = std::make_unique<aiMaterial>();
    aiString name(recipe.name);
    material->AddProperty(&name, AI_MATKEY_NAME);
    int shadingModel = aiShadingMode_Phong;
    int twoSided = 0;
    material->AddProperty(&shadingModel, 1, AI_MATKEY_SHADING_MODEL);
    material->AddProperty(&twoSided, 1, AI_MATKEY_TWOSIDED);
    auto addColor = [&](glm::vec3 c, const char* key, unsigned type, unsigned index) {
        aiColor3D color(c.r, c.g, c.b);
        material->AddProperty(&color, 1, key, type, index);
    };
    addColor(recipe.ambient, AI_MATKEY_COLOR_AMBIENT);
    addColor(recipe.diffuse, AI_MATKEY_COLOR_DIFFUSE);
    addColor(recipe.specular, AI_MATKEY_COLOR_SPECULAR);
    addColor(recipe.emissive, AI_MATKEY_COLOR_EMISSIVE);
    // Without a transparent colour the importer drops the opacity of opaque materials; white with
    // the default A_ONE mode makes the opacity read back exactly as written.
    addColor(glm::vec3(1.0f), AI_MATKEY_COLOR_TRANSPARENT);
    float shininess = recipe.shininess;
    float opacity = recipe.opacity;
    material->AddProperty(&shininess, 1, AI_MATKEY_SHININESS);
    material->AddProperty(&opacity, 1, AI_MATKEY_OPACITY);
    // The texture is added only when a path is given, which matches the UV channel that makeMesh
    // writes.
    if (!recipe.texturePath.empty()) {
        aiString texture(recipe.texturePath);
        material->AddProperty(&texture, AI_MATKEY_TEXTURE_DIFFUSE(0));
    }
    return material.release();
}

}  // namespace

bool writeColladaModel(const std::filesystem::path& file, const MeshBuilder& mesh,
                       const MaterialRecipe& material, std::string& error) {
    const std::string stem = file.stem().string();
    aiScene scene;
    // The root node takes the file's stem, so for example door.dae gives a node named "door" and a
    // mesh named "door-mesh".
    scene.mRootNode = new aiNode(stem);
    scene.mRootNode->mNumMeshes = 1;
    scene.mRootNode->mMeshes = new unsigned[1]{0};
    scene.mNumMeshes = 1;
    scene.mMeshes = new aiMesh* [1] { makeMesh(mesh, !material.texturePath.empty(), stem + "-mesh") };
    scene.mNumMaterials = 1;
    scene.mMaterials = new aiMaterial* [1] { makeMaterial(material) };

    Assimp::Exporter exporter;
    // The blob belongs to the exporter and is read before the exporter goes out of scope.
    const aiExportDataBlob* blob = exporter.ExportToBlob(&scene, "collada");
    if (blob == nullptr) {
        error = "cannot export " + file.string() + ": " + exporter.GetErrorString();
        return false;
    }
    std::string xml(static_cast<const char*>(blob->data), blob->size);
    replaceElementText(xml, "created", kFixedTimestamp);
    replaceElementText(xml, "modified", kFixedTimestamp);

    std::error_code folderError;
    // The folder error is not checked. If the folder cannot be made, the stream fails to open and
    // the code reports it as cannot write.
    std::filesystem::create_directories(file.parent_path(), folderError);
    std::ofstream out(file, std::ios::binary);
    out << xml;
    // This test catches both a file that failed to open and a write that failed.
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace assetgen
