#pragma once
// The built-in catalogues of commercial equipment: one text file a kind in the data folder,
// one item a line, its values separated by commas (no header, comments or quoting), field 1
// the name; values a line does not give keep the kind's defaults. The files are outside
// input: every field is read within its line, and a line longer than 255 bytes ends the
// reading with the file and line reported.

#include <memory>
#include <string>
#include <vector>

#include "equipment/TEquipment.h"

class LStream;

namespace EquipmentCatalogue {

// The item of one catalogue line of a kind (1 to 8); null for any other kind.
std::unique_ptr<TEquipment> ReadLine(long kind, const LStr255& line);

// Reads the lines of the stream in order, appending their items. False when a line longer
// than 255 bytes ended the reading: problem then says where (source names the file).
bool ReadStream(long kind, LStream& stream, std::vector<std::unique_ptr<TEquipment>>& items,
                const std::string& source, std::string& problem);

// Appends the items to the catalogue list of the kind.
void AppendToCatalogue(long kind, std::vector<std::unique_ptr<TEquipment>> items);
// The number of items in the catalogue list of the kind.
std::size_t CatalogueSize(long kind);

// The kinds in the order they are read at start-up.
constexpr long kReadOrder[] = {1, 2, 3, 4, 5, 8, 6, 7};

}  // namespace EquipmentCatalogue
