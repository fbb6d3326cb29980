/*
 * Decides which sale type values are accepted and writes an accepted type to its table. The field
 * checks work on one text at a time, the save check on a whole row of values, and both report the
 * first problem as a message. The write itself repeats just the duplicate code check, so the other
 * checks have to be run before it. GST and VAT-era types share the table and are told apart by the
 * `vatgst` column.
 */
#include "setup/sale_type.h"

#include "base/failure.h"
#include "base/text.h"
#include "table/value.h"

namespace vemo::setup {

using table::value;

namespace {

struct rule {
  const char* field;
  const char* allowed;  // the one-letter values taken; "" marks blank allowed
  // Blank text is decided by this flag alone, before `allowed` is looked at.
  bool blank_ok;
  const char* message;
};

constexpr rule rules[] = {
    {"inv_vr", "GUOB", false, "G,U,O,B"},
    {"sc", "SCO", false, "S-Sale within State C-Central Sale or O-Out of India"},
    {"gs", "GS", false, "G-Goods Sale ,S-Service"},
    {"igst_yn", "YNE", true, "Y-yes ,N-No E-Exempted "},
    {"rev_chg", "YN", true, "Reverse Charges Applicable Y/N"},
    {"margin_yn", "YN", true, "Margin Tax Column in Invoice Y or N"},
    {"pre_fix", "YN", true, "Y-yes ,N-No "},
};

// Tries the upper-case key first, then the name as given, because a row may be keyed either way. A
// missing value or one that is not text comes back empty, so the save check treats it like a blank
// field.
std::string text_of(const table::row& r, const char* name) {
  auto it = r.find(base::upper(name));
  if (it == r.end()) it = r.find(name);
  return it != r.end() && it->second.type() == value::kind::text ? base::alltrim(it->second.text())
                                                                 : std::string();
}

}  // namespace

std::optional<std::string> sale_type_field_refusal(std::string_view field, std::string_view text) {
  const std::string t = base::alltrim(text);
  if (field == "sl_code" && t.empty()) return "Enter Sale Type Code";
  if (field == "sl_name" && t.empty()) return "Enter Sale Description";
  for (const rule& r : rules) {
    if (field != r.field) continue;
    if (t.empty()) return r.blank_ok ? std::nullopt : std::optional<std::string>(r.message);
    // The length test keeps a longer text from passing on its first letter: for `gs`, "G" passes
    // but "GX" is refused. Case counts, so "g" is refused too.
    if (t.size() == 1 && std::string_view(r.allowed).find(t[0]) != std::string_view::npos)
      return std::nullopt;
    return r.message;
  }
  return std::nullopt;
}

// Walks the table by record number and skips deleted rows, so a deleted type frees its code.
// Record numbers start at 1, which is why a `self` of 0 excludes no row. The comparison is
// case-sensitive: "gtx" does not clash with "GTX".
bool sale_type_code_taken(table::area& invsetup, std::string_view code, uint32_t self,
                          std::string_view vatgst) {
  const std::string c = base::rtrim(base::ltrim(code));
  const uint32_t n = invsetup.reccount();
  const uint32_t at = invsetup.recno();
  bool taken = false;
  for (uint32_t r = 1; r <= n && !taken; ++r) {
    if (r == self) continue;
    invsetup.go(r);
    taken = !invsetup.deleted() && base::rtrim(invsetup.get("vatgst").text()) == vatgst &&
            base::rtrim(invsetup.get("sl_code").text()) == c;
  }
  // The walk moves the current row, so the caller's row is put back if it was a real one.
  if (at >= 1 && at <= n) invsetup.go(at);
  return taken;
}

std::optional<std::string> sale_type_save_refusal(const table::row& values) {
  const std::string sc = text_of(values, "sc"), gs = text_of(values, "gs");
  if (sc != "S" && sc != "C" && sc != "O")
    return "Enter Sale Within (S)tate or (C)entral or (O)ut of India ";
  if (gs != "G" && gs != "S") return "Enter Goods or Service ";
  // Just presence is tested here; which letters are valid is left to the field check.
  if (text_of(values, "inv_vr").empty()) return "G,U,O,B";
  return std::nullopt;
}

table::row new_sale_type() {
  // The keys are in capitals, the form `text_of` looks up first. The code and the name are left
  // out, so they must be filled in before the field checks accept them.
  return {{"INV_VR", value("G")},    {"SC", value("S")},        {"GS", value("G")},
          {"REV_CHG", value("N")},   {"MARGIN_YN", value("N")}, {"INCL_TAX", value("N")},
          {"B_COPIES", value(3)},    {"OT_INFO", value("N")},   {"PACK_TAX", value("N")},
          {"ROUND_INV", value("Y")}, {"ROUND_TAX", value("N")}};
}

std::optional<std::string> vat_sale_type_field_refusal(std::string_view field,
                                                       std::string_view text) {
  // Unlike the GST check, this one raises the text to capitals first, so "v" passes as "V".
  const std::string t = base::upper(base::alltrim(text));
  if (field == "sl_code" && t.empty()) return "Enter Sale Type Code";
  if (field == "sl_name" && t.empty()) return "Enter Sale Description";
  if (field == "inv_vr" && !(t.empty() || (t.size() == 1 && std::string_view("VRBSCE").find(t[0]) !=
                                                               std::string_view::npos)))
    return "USE FOR V-VAT Sale ,R-Retail,B-ALL,S-Service,C-Counter,E-Export";
  if (field == "inclexcise" && !(t.empty() || t == "Y" || t == "N")) return "Y-Incl Excise Rate";
  return std::nullopt;
}

table::row new_vat_sale_type() {
  return {{"INCL_TAX", value("N")},  {"B_COPIES", value(3)},    {"OT_INFO", value("N")},
          {"PACK_TAX", value("N")},  {"ROUND_INV", value("Y")}, {"ROUND_TAX", value("Y")}};
}

const std::vector<std::string>& remark_phrases() {
  static const std::vector<std::string> p = {
      "INCLUSIVE OF ALL TAXES AS APPLICABLE",
      "Supply Meant For Export Under Bond or L/U Without Payment of IGST",
      "Supply Meant For Export On Payment of IGST"};
  return p;
}

uint32_t save_sale_type(table::area& invsetup, const table::row& values, bool add, uint32_t recno,
                        std::string_view vatgst) {
  // On Modify the row's own number is excluded, otherwise saving a type under its unchanged code
  // would be refused. The throw comes before any write, so a refused save leaves the table's data
  // as it was.
  if (sale_type_code_taken(invsetup, text_of(values, "sl_code"), add ? 0 : recno, vatgst))
    throw base::failure(sale_type_exists);
  table::changes c;
  // A VATGST among the values is dropped, so the `vatgst` argument alone decides the kind of the
  // row and the column is not set twice.
  for (const auto& [name, v] : values)
    if (invsetup.column(name) >= 0 && base::upper(name) != "VATGST") c.emplace_back(name, v);
  c.emplace_back("vatgst", value(std::string(vatgst)));
  if (add) {
    invsetup.append(c);
  } else {
    // The code check may have left another row current, so the row to change has to be selected
    // after it.
    invsetup.go(recno);
    invsetup.replace(c);
  }
  return invsetup.recno();
}

}  // namespace vemo::setup
