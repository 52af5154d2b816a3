/*
 * Parses tab-separated, comma-separated and XML resources into the language database, and a
 * further XML form into the emoji table. Each table reader first empties the database, then sets
 * the current language and loads the resource, so a failed load leaves the new language set over
 * an empty database. Cells, keys and attributes are views into the loaded text or the parsed
 * document, which must outlive them; the tables receive copies. The tab-separated reader logs
 * problems and carries on, while the others throw and leave in place what they had added.
 */
#include <pugixml.hpp>

#include <cstring>
#include <optional>
#include <vector>

#include "engine/core/debug.h"
#include "engine/core/log_text.h"
#include "engine/core/platform.h"
#include "engine/resources/resources.h"
#include "game/localization/localization.h"
#include "game/localization/text_utils.h"

using engine::Debug;

namespace {

// The parts may view temporaries, such as the results of Shown, which live until the calling
// expression ends, so only the joined copy may be kept.
std::string Concat(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view part : parts) out.append(part);
  return out;
}

// Text from a table file or a caller, escaped for the log.
std::string Shown(std::string_view text) {
  return engine::EscapeForLog(text);
}

// Spreadsheets save with a byte order mark; it is not part of the first header cell.
std::string_view WithoutByteOrderMark(std::string_view text) {
  return text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text;
}

// Gives at least one piece, even for empty text, which is why callers read the first piece
// unchecked. Empty pieces are kept so that columns stay aligned: "a,,b" gives "a", "" and "b".
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(separator, start)) != std::string_view::npos;) {
    pieces.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

// Lines ended by LF, CR or CR LF, blank ones dropped.
std::vector<std::string_view> NonEmptyLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    // In "a\r\nb" the LF after the CR starts and ends an empty line, which is dropped here, so CR
    // LF needs no case of its own. Empty text gives no lines at all, unlike Split.
    if (end > start) lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// The start shared by the three table readers; returns the resource text, if any.
std::optional<std::string> StartTableReader(std::string_view reader, std::string_view path,
                                            std::string_view curLanguage) {
  Debug::Log(Concat(
      {"Localization: ", reader, " path: ", Shown(path), " curLanguage: ", Shown(curLanguage)}));
  // Set before loading, so it holds even when the resource is missing.
  Localization::CurrentLanguage = std::string(curLanguage);
  return engine::Resources::LoadText(path);
}

// Builds the exception without throwing it; the throw stands at the call.
LocalizationError Error(std::string_view reader, std::string_view path, std::string_view what) {
  return LocalizationError(Concat({"Localization: ", reader, " ", Shown(path), ": ", what}));
}

pugi::xml_document ParseXml(std::string_view reader, std::string_view path, std::string_view text) {
  // The default flags drop text made of white space alone, so indentation between elements is not
  // taken for a child that is not an element. For the same reason an entry holding just blanks
  // counts as having no text. The automatic encoding detection deals with a byte order mark.
  pugi::xml_document document;
  // Comments and processing instructions are kept so that, inside the elements read, they count
  // as the non-element children that the format does not allow.
  const pugi::xml_parse_result result = document.load_buffer(
      text.data(), text.size(), pugi::parse_default | pugi::parse_comments | pugi::parse_pi,
      pugi::encoding_auto);
  if (!result) {
    throw Error(reader, path,
                Concat({"does not parse: ", result.description(), " at byte ",
                        std::to_string(result.offset)}));
  }
  return document;
}

// The first element of that name in document order.
pugi::xml_node FirstElement(const pugi::xml_document& document, const char* name) {
  // Searches at every depth, so the element need not be the root. The type test matters because
  // processing instructions are kept and have names too. Without a match the result is a null
  // node, which callers test.
  return document.find_node([name](pugi::xml_node node) {
    return node.type() == pugi::node_element && std::strcmp(node.name(), name) == 0;
  });
}

void RequireElement(pugi::xml_node node, std::string_view reader, std::string_view path,
                    std::string_view parent) {
  if (node.type() != pugi::node_element) {
    throw Error(reader, path, Concat({"<", Shown(parent), "> has a child that is not an element"}));
  }
}

std::string_view RequireAttribute(pugi::xml_node node, const char* name, std::string_view reader,
                                  std::string_view path) {
  // An attribute that is present but empty passes. The view returned points into the document, so
  // it is valid only while that lives.
  const pugi::xml_attribute attribute = node.attribute(name);
  if (!attribute) {
    throw Error(reader, path,
                Concat({"<", Shown(node.name()), "> has no attribute \"", name, "\""}));
  }
  return attribute.value();
}

// All the text inside the element, nested elements included; none when it holds no text at all.
std::optional<std::string> TextContent(pugi::xml_node element) {
  std::optional<std::string> text;
  // Walks the subtree in document order without recursion: down to a first child, else on to the
  // next sibling, else up until a parent has one. For <e>a<b>c</b>d</e> it collects "acd",
  // climbing from c to b to reach d, and stops when the climb arrives back at the element.
  // Comments inside are passed over.
  pugi::xml_node node = element.first_child();
  while (node && node != element) {
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
      if (!text) text.emplace();
      text->append(node.value());
    }
    if (node.first_child()) {
      node = node.first_child();
      continue;
    }
    while (node != element && !node.next_sibling()) node = node.parent();
    if (node != element) node = node.next_sibling();
  }
  return text;
}

}  // namespace

void Localization::AddTSV(std::string_view path) {
  AddTSV(path, engine::SystemLanguage::Current());
}

void Localization::AddTSV(std::string_view path, std::string_view curLanguage) {
  init();
  const std::optional<std::string> resource = StartTableReader("AddTSV", path, curLanguage);
  if (!resource) {
    Debug::LogError(Concat({"Le fichier TSV n'a pas été trouvé: ", Shown(path)}));
    return;
  }
  if (DebugMode) Debug::Log(Shown(*resource));

  const std::vector<std::string_view> lines = NonEmptyLines(WithoutByteOrderMark(*resource));
  std::vector<std::string_view> header;
  if (!lines.empty()) header = Split(lines[0], '\t');
  for (std::string_view& cell : header) {
    // Trimmed in place, because the rows below look up their tables by these same header cells.
    cell = TrimWhiteSpace(cell);
    // The first cell, above the keys, gets no special treatment: if it holds a name, that name
    // gets a table as well.
    if (cell.empty() || DataBase().Contains(cell)) continue;
    if (DebugMode) Debug::Log(Concat({"Localization: lang added: '", Shown(cell), "'"}));
    DataBase().Add(cell, Table{});
  }

  // Blank lines are already gone, so the line skipped at index 1 is the second one with content.
  for (std::size_t i = 2; i < lines.size(); ++i) {
    const std::vector<std::string_view> cells = Split(lines[i], '\t');
    const std::string_view key = TrimWhiteSpace(cells[0]);
    if (cells.size() < 2) continue;
    // Cells beyond the header are ignored, and a short row simply leaves the later languages
    // without that key.
    for (std::size_t c = 1; c < cells.size() && c < header.size(); ++c) {
      const std::string_view language = header[c];
      const std::string_view text = TrimWhiteSpace(cells[c]);
      if (DebugMode) {
        Debug::Log(Concat({"language: '", Shown(language), "' key: '", Shown(key), "' value: '",
                           Shown(text), "'"}));
      }
      // An empty translation is not stored, so KeyValue finds no entry and falls back to the
      // default language.
      if (key.empty() || text.empty()) continue;
      Table* table = DataBase().Find(language);
      // Happens only under an empty header cell, since every other one was given a table above.
      if (!table) continue;
      // Add keeps the first text. Two columns with the same name share one table, so the second
      // column's text also lands here as a duplicate.
      if (!table->Add(key, std::string(text))) {
        Debug::LogWarning(
            Concat({"Duplicate key '", Shown(key), "' for language '", Shown(language), "'"}));
      }
    }
  }

  // From here on there is only logging: the database is complete, and a resource without Russian
  // still serves its other languages.
  if (const Table* french = DataBase().Find("French")) {
    if (const std::string* hello = french->Find("Adult_Popup_Agree")) {
      Debug::Log("DataBase French hello: " + Shown(*hello));
    }
  }
  const Table* russian = DataBase().Find("Russian");
  if (!russian) {
    Debug::LogError("Russian language not found in database!");
    return;
  }
  if (const std::string* hello = russian->Find("Adult_Popup_Agree")) {
    Debug::Log("DataBase Russian hello: " + Shown(*hello));
  }
}

void Localization::AddCSV(std::string_view path) {
  AddCSV(path, engine::SystemLanguage::Current());
}

void Localization::AddCSV(std::string_view path, std::string_view curLanguage) {
  init();
  const std::optional<std::string> resource = StartTableReader("AddCSV", path, curLanguage);
  if (!resource) throw Error("AddCSV", path, "resource not found");

  // Blank lines are kept, so index i is always line i + 1 of the resource, the number the errors
  // below report. Quotes have no special meaning: a comma inside them still separates cells.
  const std::vector<std::string_view> lines = Split(WithoutByteOrderMark(*resource), '\n');
  const std::vector<std::string_view> header = Split(lines[0], ',');
  for (std::string_view cell : header) {
    if (cell.empty()) continue;
    // Add refuses a name already present, and as the database was just emptied, that can only be a
    // repeat within this header.
    if (!DataBase().Add(cell, Table{})) {
      throw Error("AddCSV", path, Concat({"language '", Shown(cell), "' repeats in the header"}));
    }
  }

  for (std::size_t i = 2; i < lines.size(); ++i) {
    const std::vector<std::string_view> cells = Split(lines[i], ',');
    // Also passes over blank lines, which split into a single cell.
    if (cells.size() < 2) continue;
    const std::string_view key = cells[0];
    const auto error = [&](std::string_view what) {
      return Error("AddCSV", path, Concat({"line ", std::to_string(i + 1), ": ", what}));
    };
    for (std::size_t c = 1; c < cells.size(); ++c) {
      const std::string_view text = cells[c];
      // Tested before the column count, so extra separators at the end of a row do no harm as long
      // as nothing stands between them.
      if (text.empty()) continue;
      // Must precede the access to header[c], which is not bounds-checked.
      if (c >= header.size()) throw error("more cells than the header");
      const std::string_view language = header[c];
      if (DebugMode) Debug::Log(Concat({Shown(language), " ", Shown(key), " ", Shown(text)}));
      Table* table = DataBase().Find(language);
      if (!table) throw error("a text under an empty header cell");
      if (!table->Add(key, std::string(text))) {
        throw error(
            Concat({"key '", Shown(key), "' repeats for language '", Shown(language), "'"}));
      }
    }
  }
}

void Localization::AddXML(std::string_view path) {
  AddXML(path, engine::SystemLanguage::Current());
}

void Localization::AddXML(std::string_view path, std::string_view curLanguage) {
  static constexpr std::string_view kReader = "AddXML";
  init();
  const std::optional<std::string> resource = StartTableReader(kReader, path, curLanguage);
  if (!resource) throw Error(kReader, path, "resource not found");

  const pugi::xml_document document = ParseXml(kReader, path, *resource);
  const pugi::xml_node game = FirstElement(document, "game");
  if (!game) throw Error(kReader, path, "no <game> element");

  for (pugi::xml_node languageNode : game.children()) {
    RequireElement(languageNode, kReader, path, "game");
    const std::string_view language = RequireAttribute(languageNode, "english", kReader, path);
    // Only the language being read needs a "representation". From "fr_FR" the code is "fr";
    // without an underscore the whole value is taken. If no element matches, CountryCode keeps its
    // former value.
    if (language == curLanguage) {
      const std::string_view representation =
          RequireAttribute(languageNode, "representation", kReader, path);
      CountryCode = std::string(representation.substr(0, representation.find('_')));
      Debug::Log("CountryCode: " + Shown(CountryCode));
    }
    // Returns the existing table when the language came up before, which is how repeated elements
    // merge.
    Table& table = DataBase().FindOrAdd(language);
    for (pugi::xml_node entry : languageNode.children()) {
      RequireElement(entry, kReader, path, languageNode.name());
      const std::string_view key = RequireAttribute(entry, "k", kReader, path);
      const std::optional<std::string> text = TextContent(entry);
      if (!text) throw Error(kReader, path, Concat({"entry '", Shown(key), "' has no text"}));
      // Add would keep the earlier text, so the old entry goes first; the key then moves to the
      // end of the enumeration order. The key views the document, not the entry removed, so it
      // stays valid.
      table.Remove(key);
      if (DebugMode)
        Debug::Log(Concat({"Lang: ", Shown(language), "\t", Shown(key), ": ", Shown(*text)}));
      // Turns the two characters backslash and n into one line break, after the log line above has
      // shown the text as written.
      table.Add(key, ReplaceAll(*text, "\\n", "\n"));
    }
  }
}

void Localization::AddEmojisXML(std::string_view path) {
  std::optional<std::string> resource = engine::Resources::LoadText(path);
  if (!resource) throw Error("AddEmojisXML", path, "resource not found");
  // The path goes no further, so errors found while parsing name a fixed source instead.
  AddEmojisXML(TextResource{std::move(*resource)});
}

void Localization::AddEmojisXML(const TextResource& resource) {
  static constexpr std::string_view kReader = "AddEmojisXML";
  static constexpr std::string_view kSource = "(emoji table)";
  const pugi::xml_document document = ParseXml(kReader, kSource, resource.text);
  const pugi::xml_node emojis = FirstElement(document, "emojis");
  if (!emojis) throw Error(kReader, kSource, "no <emojis> element");

  // Only the chosen attribute is required of each element; the other may be absent.
  const char* form = androidAPILevel < 23 ? "unicode" : "emoji";
  for (pugi::xml_node emoji : emojis.children()) {
    RequireElement(emoji, kReader, kSource, "emojis");
    const std::string_view code = RequireAttribute(emoji, "id", kReader, kSource);
    // Skipped before the emoji attribute is read, so a repeated element may lack it, and loading
    // the same table twice changes nothing.
    if (Emojis().Contains(code)) continue;
    Emojis().Add(code, std::string(RequireAttribute(emoji, form, kReader, kSource)));
  }
}
