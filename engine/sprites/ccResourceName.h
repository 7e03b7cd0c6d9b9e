// Checks on file names that come from data files (sheet textures, animation sheet lists,
// character-map images) before they are joined to folders and read.
#pragma once

namespace tarra {

// True for a non-empty relative name without ".." segments, so that a data file cannot steer a
// read outside the resource folders. Otherwise false, with a log line naming the data file.
bool ccIsConfinedResourceName(const char* name, const char* dataFile);

}  // namespace tarra
