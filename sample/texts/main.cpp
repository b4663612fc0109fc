// rivod-texts SOURCE OUT turns the rows of SOURCE/*.txt, which hold both languages side by side, into the client's
// column-wise string tables: one bundle variant for each language.

#include <filesystem>
#include <map>

#include "base/error.h"
#include "base/files.h"
#include "base/json.h"
#include "base/log.h"
#include "base/numbers.h"
#include "base/strings.h"

namespace rivod {
namespace {

namespace fs = std::filesystem;

// The order follows the text columns of a row, so a variant's index here is also the index of its
// text in a table entry. The count also sets how many fields a row must have.
constexpr std::array kVariants{"en", "cn"};

/// By kind, then by id: the text in each language.
using Tables = std::map<std::string, std::map<int, std::vector<std::string>>>;

// Turns one row into one entry: "Item|7|Sword|X" puts {"Sword", "X"} under tables["Item"][7]. A
// "|" can't be part of a text, since it would make a fifth field and the row would be refused.
void ReadRow(const std::string& line, Tables& tables) {
    const std::vector<std::string> fields = base::Split(base::Replace(line, "\\n", "\n"), '|');
    const auto id = fields.size() == 2 + kVariants.size() ? base::ParseInt(fields[1]) : std::nullopt;
    if (!id) throw base::Error("a row is \"Kind|id|English|Chinese\"");
    // try_emplace leaves an entry that is there alone and reports false. All files fill the same
    // tables, so an id must be unique for its kind across the whole folder.
    if (!tables[fields[0]].try_emplace(*id, fields.begin() + 2, fields.end()).second)
        throw base::Error("the id is taken");
}

Tables ReadTables(const fs::path& folder) {
    Tables tables;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const fs::path& file = entry.path();
        if (file.extension() != ".txt" || file.filename() == "CMakeLists.txt") continue;
        for (const std::string& line : base::SplitLines(base::ReadFile(file).value())) {
            try {
                if (!line.empty() && !line.starts_with('#')) ReadRow(line, tables);
            } catch (const base::Error& error) {
                // ReadRow knows neither the file nor the whole folder, so the place of the fault
                // is added here.
                throw base::Error("{0}: {1}: {2}", file, line, error.what());
            }
        }
    }
    return tables;
}

// The two arrays of a table run in parallel: the text at a position belongs to the id at the same
// position. The maps are sorted, so the output doesn't depend on the order in which the folder
// lists its files.
void WriteTables(const Tables& tables, const fs::path& out) {
    for (const auto& [kind, rows] : tables) {
        for (std::size_t language = 0; language < kVariants.size(); ++language) {
            base::Json::Array ids, texts;
            for (const auto& [id, translations] : rows) {
                ids.emplace_back(id);
                texts.emplace_back(translations[language]);
            }
            const base::Json table = base::Json::Object{{"id", ids}, {"string", texts}};
            const auto name =
                base::Format("bundles/lua_config_string.{0}/StringConfig_{1}.json", kVariants[language], kind);
            base::WriteFileAtomically(base::PathInside(out, name), table.Dump());
        }
    }
}

}  // namespace
}  // namespace rivod

int main(int argc, char** argv) {
    using namespace rivod;
    const bool done = base::Guarded([&] {
        if (argc != 3) throw base::Error("usage: rivod-texts SOURCE OUT");
        // All rows are read before the first table is written, so a bad row ends the run with the
        // output untouched.
        WriteTables(ReadTables(argv[1]), argv[2]);
    });
    return done ? 0 : 1;
}
