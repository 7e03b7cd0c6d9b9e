// Reads armature configuration files (XML and JSON) into armature records and registers them with
// the data manager, synchronously or on a loader thread.
#pragma once

#include <string>

#include "base/CCObject.h"
#include "director/CCServiceSchedule.h"
#include "director/CCTimer.h"

namespace tarra {
namespace extension {

class CCDataReaderHelper : public CCObject {
public:
    CCDataReaderHelper();

    static CCDataReaderHelper* shared();
    // Stops the loader thread (when one exists), forgets the loaded files and ends the instance.
    static void purge();

    static void setPositionReadScale(float scale);
    static float getPositionReadScale();

    // Decodes a file once; later loads of the same path do nothing until removeConfigFile.
    static void addDataFromFile(const char* filePath);
    static void removeConfigFile(const char* configFile);
    // Queues a load on the loader thread; selector receives the progress (0..1] on the main thread.
    void addDataFromFileAsync(const char* imagePath, const char* plistPath, const char* filePath,
                              CCObject* target, SEL_SCHEDULE selector);
    // Main thread, scheduled each frame while loads are pending (on the current director, also
    // when the one it was first scheduled on has ended): delivers one finished file.
    void addDataAsyncCallBack(float dt);

    // Decode a whole document and register its records under configFilePath; false, with a log
    // line naming the file, when the text does not parse.
    static bool addDataFromXmlText(const char* text, size_t length, const char* configFilePath);
    static bool addDataFromJsonText(const char* text, size_t length, const char* configFilePath);

private:
    CCServiceSchedule m_delivery;
};

}  // namespace extension
}  // namespace tarra
