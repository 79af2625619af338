#pragma once

// Imports the promoted apps from a comma-separated table: a header line naming the seven columns,
// then one app per line. Used in the editor.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "services/modules/CrossMarketing.h"

namespace HalvernTools {

class CrossMarketingFileProcessor final {
public:
    static constexpr const char* noId = "???????";
    static constexpr std::array<const char*, 7> columnNames{"Index",     "AppName",  "Apple ID",    "Google ID",
                                                            "Icon Name", "Show IOS", "Show Android"};
    // The column names joined by ",".
    [[nodiscard]] static std::string columnsLine();

    // Lines end at every line feed; the first must be columnsLine() exactly (a carriage return
    // before its line feed fails it). Every further non-empty line must split into 7 cells: the
    // index (an int), the name, the Apple id, the Google id, a fragment of the icon's name (the
    // first sprite in the packaged "Icons" folder whose name contains it, by file name; none when
    // none does) and the two show flags (true/false, any case). Each line appends an app to apps
    // and a shown flag with its id to flags. A bad line is logged and nothing is appended: apps
    // and flags change only when the whole table imports. Returns whether it did.
    static bool ImportCSV(std::string_view text, std::vector<CrossMarketingAppData>& apps,
                          std::vector<CrossMarketingShowFlag>& flags);

    // Splits at every ","; a cell that starts with a double quote is joined again with the cells
    // after it (the commas restored) until it ends with a double quote. Quotes stay in the cell.
    [[nodiscard]] static std::vector<std::string> SplitCSVLine(std::string_view line);
};

}  // namespace HalvernTools
