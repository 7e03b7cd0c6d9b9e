/*
 * Builds a node tree from a scene-editor file. The whole text is read, parsed strictly and wrapped
 * in an EditorJsonDictionary. createObject then turns each object whose "classname" is "CCNode"
 * into a node with position, scale and other properties, attaches one component per "components"
 * entry and recurses into "gameobjects". attachComponent picks the component by classname:
 * sprites, tile maps, particles, armatures, audio, attribute data, GUI layers or background music.
 * It resolves the entry's "fileData" path first, and each visual result is wrapped in a render
 * component. One reader instance is created on demand, and purge also purges the
 * DictionaryValueHelper used here and in loadArmature.
 */
#include "editor/SceneReader.h"

#include <cstring>
#include <memory>
#include <string>

#include "base/CCDictionary.h"
#include "editor/Armature/CCArmature.h"
#include "editor/Armature/CCArmatureAnimation.h"
#include "editor/Armature/CCArmatureDataManager.h"
#include "editor/CCComAttribute.h"
#include "editor/CCComAudio.h"
#include "editor/CCComRender.h"
#include "editor/DictionaryValueHelper.h"
#include "editor/EditorJsonDictionary.h"
#include "editor/GUIReader.h"
#include "editor/UILayer.h"
#include "particles/CCParticleSystemQuad.h"
#include "platform/CCCommon.h"
#include "platform/CCFileUtils.h"
#include "scene/CCNode.h"
#include "sprites/CCSprite.h"
#include "sprites/CCSpriteFrameCache.h"
#include "tilemap/CCTMXTiledMap.h"

namespace tarra::extension {

using editor::EditorJsonDictionary;

namespace {

SceneReader* s_sharedSceneReader = nullptr;

// The whole text of a file, or false when it cannot be read or is empty. The file buffer is not
// terminated, so it is copied into a string before it is parsed.
bool readText(const char* path, std::string* text) {
    unsigned long long size = 0;
    unsigned char* data = CCFileUtils::sharedFileUtils()->getFileData(path, "r", &size);
    if (data) text->assign(reinterpret_cast<const char*>(data), size_t(size));
    delete[] data;
    return data && size > 0;
}

// Parses a whole scene text; a syntax error is reported rather than keeping what was read so far.
bool parseScene(const std::string& text, Json::Value* value, std::string* errors) {
    // The text must hold one value with nothing but white space after it. Comments are dropped,
    // and an exception from the reader becomes the error text.
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    builder["failIfExtra"] = true;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    try {
        return reader->parse(text.data(), text.data() + text.size(), value, errors);
    } catch (const std::exception& error) {
        *errors = error.what();
        return false;
    }
}

// A null name gives an empty path, which then matches none of the extension checks in
// attachComponent.
std::string fullPath(const char* name) {
    return name ? CCFileUtils::sharedFileUtils()->fullPathForFilename(name) : std::string();
}

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Registers an armature file with the data manager, each of its sprite sheets with the image the
// sheet names, and creates the armature. Null, with a log line, when the file cannot be read or
// names no armature: an empty armature would stand in for art that never loaded.
CCArmature* loadArmature(const std::string& path) {
    std::string text;
    if (!readText(path.c_str(), &text)) {
        CCLog("read json file[%s] error!\n", path.c_str());
        return nullptr;
    }
    const size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);

    EditorJsonDictionary json;
    json.initWithJsonText(text.c_str());
    DictionaryValueHelper* helper = DictionaryValueHelper::shared();
    // The armature's name comes from the first element of "armature_data". The sub-dictionary is a
    // copy owned here, so it is deleted once the name has been copied into a string.
    EditorJsonDictionary* first = helper->getSubDictionaryFromArrayJson(&json, "armature_data", 0);
    const char* given = helper->getStringJson(first, "name");
    const std::string name = given ? given : "";
    delete first;
    if (name.empty()) {
        CCLog("SceneReader: armature file \"%s\" names no armature (malformed or not an armature file)",
              path.c_str());
        return nullptr;
    }

    const int sheetCount = helper->getArrayCountJson(&json, "config_file_path");
    // An entry that is not a string, or a sheet without "metadata.textureFileName", is skipped
    // with a log line, and the remaining sheets are still registered.
    for (int i = 0; i < sheetCount; ++i) {
        const char* entry = helper->getStringFromArrayJson(&json, "config_file_path", i);
        if (!entry) continue;
        const std::string sheet = dir + entry;
        CCDictionary* plist = CCDictionary::createWithContentsOfFile(sheet.c_str());
        const char* texture =
            helper->getString(helper->getSubDictionary(plist, "metadata"), "textureFileName");
        if (!texture) {
            CCLog("SceneReader: sprite sheet \"%s\" of \"%s\" is unreadable or names no texture",
                  sheet.c_str(), path.c_str());
            continue;
        }
        const std::string image = dir + texture;
        CCArmatureDataManager::shared()->loadConfigFileWithImage(image.c_str(), sheet.c_str(), path.c_str());
    }
    // Created only after every readable sheet has been registered, so the armature's images are
    // known to the data manager by then.
    return CCArmature::create(name.c_str());
}

}  // namespace

SceneReader* SceneReader::shared() {
    if (!s_sharedSceneReader) s_sharedSceneReader = new SceneReader();
    return s_sharedSceneReader;
}

// Uses plain delete because this reader is not reference counted.
void SceneReader::purge() {
    delete s_sharedSceneReader;
    s_sharedSceneReader = nullptr;
    DictionaryValueHelper::purge();
}

const char* SceneReader::getVersion() { return "1.0.0.0"; }

CCNode* SceneReader::createNodeWithSceneFile(const char* fileName) {
    if (!fileName) return nullptr;
    std::string text;
    if (!readText(fileName, &text)) {
        CCLog("SceneReader: cannot read scene file \"%s\" (missing or empty)", fileName);
        return nullptr;
    }
    Json::Value value;
    std::string errors;
    if (!parseScene(text, &value, &errors)) {
        CCLog("SceneReader: \"%s\" is not valid JSON: %s", fileName, errors.c_str());
        return nullptr;
    }
    EditorJsonDictionary root;
    root.initWithJsonValue(value);
    // With a null parent the root is attached to nothing, and the caller receives it.
    CCNode* node = createObject(&root, nullptr);
    if (!node)
        CCLog("SceneReader: \"%s\" has no \"CCNode\" root object (malformed or not a scene)", fileName);
    return node;
}

CCNode* SceneReader::createObject(const EditorJsonDictionary* object, CCNode* parent) {
    const char* className = object ? object->getStringValue("classname") : nullptr;
    // A missing or different classname gives null; for a child this means that entry adds nothing
    // to its parent.
    if (!className || std::strcmp(className, "CCNode") != 0) return nullptr;

    CCNode* node = CCNode::create();
    // The node joins its parent before properties and children are set, so each subtree hangs from
    // its parent while it is still being built.
    if (parent) parent->addChild(node);
    setPropertyFromJsonDict(node, object);

    const int componentCount = object->getArrayItemCount("components");
    // Every sub-dictionary is a deep copy deleted right after use. The first entry that is not an
    // object, array or null ends the loop, and the entries after it are ignored.
    for (int i = 0; i < componentCount; ++i) {
        EditorJsonDictionary* component = object->getArraySubDictionary("components", i);
        if (!component) break;
        attachComponent(node, component);
        delete component;
    }
    for (int i = 0; i < object->getArrayItemCount("gameobjects"); ++i) {
        EditorJsonDictionary* child = object->getArraySubDictionary("gameobjects", i);
        if (!child) break;
        createObject(child, node);
        delete child;
    }
    return node;
}

// Without "fileData", resourceType stays 0 and path stays empty. With "fileData" but no
// "resourceType", the type is -1, so every kind that needs type 0 or 1 adds nothing.
void SceneReader::attachComponent(CCNode* node, const EditorJsonDictionary* component) {
    const char* kind = component->getStringValue("classname");
    if (!kind) return;
    const char* name = component->getStringValue("name");

    EditorJsonDictionary* fileData = component->getSubDictionary("fileData");
    std::string path;
    std::string plist;
    std::string rawPath;
    int resourceType = 0;
    if (fileData) {
        const char* given = fileData->getStringValue("path");
        rawPath = given ? given : "";
        resourceType = fileData->getIntValue("resourceType", -1);
        // A sprite-frame name is not a file: resolving it could turn it into a path.
        path = resourceType == 1 ? rawPath : fullPath(rawPath.c_str());
        plist = fullPath(fileData->getStringValue("plistFile"));
    }
    delete fileData;

    // Gives false and adds nothing when the render node is null or addComponent refuses it. The
    // component is named after "name", or after the kind when "name" is absent.
    auto addRender = [&](CCNode* renderNode, const char* kindName) {
        return renderNode && node->addComponent(CCComRender::create(renderNode, name ? name : kindName));
    };

    if (std::strcmp(kind, "CCSprite") == 0) {
        // Type 0 loads an image file whose path contains ".png"; type 1 treats path as a
        // sprite-frame name inside the plist sheet. Any other type adds nothing.
        if (resourceType == 0) {
            if (contains(path, ".png")) addRender(CCSprite::create(path.c_str()), "CCSprite");
        } else if (resourceType == 1) {
            const size_t at = plist.find(".plist");
            if (at == std::string::npos) return;
            // Texture name example: "/res/ui/sheet.plist" gives "/res/ui/sheet.png", cut at the
            // first ".plist".
            const std::string texture = plist.substr(0, at) + ".png";
            CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(plist.c_str(),
                                                                                  texture.c_str());
            addRender(CCSprite::createWithSpriteFrameName(path.c_str()), "CCSprite");
        }
    } else if (std::strcmp(kind, "CCTMXTiledMap") == 0) {
        if (resourceType == 0 && contains(path, ".tmx")) {
            addRender(CCTMXTiledMap::create(path.c_str()), "CCTMXTiledMap");
        }
    } else if (std::strcmp(kind, "CCParticleSystemQuad") == 0) {
        if (!contains(path, ".plist")) return;
        if (resourceType != 0) {
            CCLog("unknown resourcetype on CCParticleSystemQuad!");
            return;
        }
        CCParticleSystemQuad* particles = CCParticleSystemQuad::create(path.c_str());
        // The particle system is placed at the owning node's origin.
        if (particles) particles->setPosition(CCPoint(0, 0));
        addRender(particles, "CCParticleSystemQuad");
    } else if (std::strcmp(kind, "CCArmature") == 0) {
        if (resourceType != 0) return;
        // Gets the resolved path, so the armature's sheets are looked up beside the armature file.
        CCArmature* armature = loadArmature(path);
        if (!armature) return;
        if (!addRender(armature, "CCArmature")) {
            // A refused armature is never shown; its update schedule would keep it alive and
            // animating for good.
            armature->cleanup();
            return;
        }
        const char* movement = component->getStringValue("selectedactionname");
        // Duration, tween and loop come from the movement data.
        if (movement && armature->getAnimation())
            armature->getAnimation()->play(movement, -1, -1, -1, TweenEasingUnset);
    } else if (std::strcmp(kind, "CCComAudio") == 0) {
        if (resourceType != 0) return;
        // The effect is preloaded and the component is added even when the path is empty.
        CCComAudio* audio = CCComAudio::create();
        audio->preloadEffect(path.c_str());
        node->addComponent(audio);
    } else if (std::strcmp(kind, "CCComAttribute") == 0) {
        if (resourceType != 0) {
            CCLog("unknown resourcetype on CCComAttribute!");
            return;
        }
        CCComAttribute* attribute = CCComAttribute::create();
        std::string text;
        // A file that cannot be read leaves the attribute data unset, but the component is still
        // added.
        if (readText(path.c_str(), &text)) attribute->getDict()->initWithJsonText(text.c_str());
        node->addComponent(attribute);
    } else if (std::strcmp(kind, "GUIComponent") == 0) {
        // The widget is read first: a layer made for a file that does not load would stay
        // scheduled with nobody holding it.
        UIWidget* widget = GUIReader::shared()->createWidgetFromFile(fullPath(rawPath.c_str()).c_str());
        if (!widget) return;
        UILayer* layer = UILayer::create();
        layer->scheduleUpdate();
        layer->addWidget(widget);
        addRender(layer, "GUIComponent");
    } else if (std::strcmp(kind, "CCBackgroundAudio") == 0) {
        if (resourceType != 0) return;
        // The loop flag is an int in the file: any value other than 0 loops. The music starts as
        // soon as the component is added.
        const bool loop = component->getIntValue("loop", 0) != 0;
        CCComAudio* audio = CCComAudio::create();
        audio->preloadBackgroundMusic(path.c_str());
        audio->setFile(path.c_str());
        audio->setLoop(loop);
        node->addComponent(audio);
        audio->playBackgroundMusic(path.c_str(), loop);
    }
}

// Null arguments change nothing. Absent keys fall back to position 0, visible, tag -1, z-order 0,
// scale 1 and rotation 0.
void SceneReader::setPropertyFromJsonDict(CCNode* node, const EditorJsonDictionary* object) {
    if (!node || !object) return;
    node->setPosition(CCPoint(float(object->getIntValue("x", 0)), float(object->getIntValue("y", 0))));
    node->setVisible(object->getIntValue("visible", 1) != 0);
    node->setTag(object->getIntValue("objecttag", -1));
    node->setZOrder(object->getIntValue("zorder", 0));
    node->setScaleX(static_cast<float>(object->getFloatValue("scalex", 1.0)));
    node->setScaleY(static_cast<float>(object->getFloatValue("scaley", 1.0)));
    node->setRotation(float(object->getIntValue("rotation", 0)));
}

}  // namespace tarra::extension
