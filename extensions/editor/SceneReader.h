// Builds a tree of plain nodes with components from a scene-editor JSON file.
#pragma once

namespace tarra {
class CCNode;
}

namespace tarra::extension {

namespace editor {
class EditorJsonDictionary;
}

class SceneReader {
public:
    static SceneReader* shared();
    // Deletes the reader and the shared dictionary helper.
    static void purge();

    SceneReader() = default;
    virtual ~SceneReader() = default;

    SceneReader(const SceneReader&) = delete;
    SceneReader& operator=(const SceneReader&) = delete;

    static const char* getVersion();

    // The autoreleased root node, or null (with a log line) when the file cannot be read or its
    // root is not a "CCNode" object.
    CCNode* createNodeWithSceneFile(const char* fileName);
    CCNode* createObject(const editor::EditorJsonDictionary* object, CCNode* parent);
    void setPropertyFromJsonDict(CCNode* node, const editor::EditorJsonDictionary* object);

private:
    void attachComponent(CCNode* node, const editor::EditorJsonDictionary* component);
};

}  // namespace tarra::extension
