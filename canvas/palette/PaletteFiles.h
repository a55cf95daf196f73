#pragma once
// The palette files of a client's palette folder (core/ZoIO.h): "<id>.zop" holding the JSON
// form of a Palette, the id a GUID text (PaletteId). A file that does not parse, and a file
// whose name is not an id, is skipped with a logged error; the others load. Without a file
// layout nothing loads and nothing is kept (logged). Main thread only, synchronous.
#include <string>
#include <utility>
#include <vector>

#include "canvas/palette/PaletteRecords.h"

namespace scrivora {

struct StoredPalette {
    Palette palette;
    std::string id;
};

class ZoIO;

class PaletteFiles {
public:
    // Every readable palette in folder-listing order.
    static std::vector<StoredPalette> LoadAll(ZoIO* files);
    // Writes (replacing) the file of a valid id; false, logged, when the id is not a GUID
    // text or the write fails.
    static bool Save(ZoIO* files, const std::string& id, const Palette& palette);
    // Deletes the file of a valid id; a file already gone counts as deleted.
    static bool Delete(ZoIO* files, const std::string& id);
};

}  // namespace scrivora
