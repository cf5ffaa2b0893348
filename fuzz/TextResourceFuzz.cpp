// The text resources (XML, one element per language and per text): any document loads or is
// reported, and every language it yielded can be selected and looked up.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "game/title/LocalizationTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    game::LocalizationTable table;
    const game::LoadReport report = table.load("localizationMainXML", text);
    for (const std::string& problem : report.problems) {
        FUZZ_CHECK(problem.find("localizationMainXML") != std::string::npos,
                   "a problem line that does not name the resource");
    }
    const std::vector<std::string> languages = table.languageKeys();
    for (const std::string& language : languages) {
        table.selectLanguage(language);
        FUZZ_CHECK(table.current() != nullptr, "no current language after selecting one");
        for (const auto& [key, value] : table.current()->strings()) {
            FUZZ_CHECK(table.translation(key) == value, "a listed text that reads otherwise");
        }
        try {
            table.translation("a key no resource has");
            FUZZ_CHECK(false, "a lookup of a missing key succeeded");
        } catch (const game::TranslationError&) {
        }
    }
    // Loading again replaces everything.
    table.load("localizationMainXML", "<root/>");
    return 0;
}
