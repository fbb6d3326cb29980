/*
 * Moves a company's details between its table row, the company globals of the runtime context and
 * the plain strings of the form. company_globals fills the globals by mode, fields_from trims them
 * for display, and save_company lays the typed fields over them and writes the row in one replace.
 * Table columns and globals are matched by name, and a column without a global is passed over.
 * protect_clear_passwords is a separate pass over the whole table.
 */
#include "startup/company/company.h"

#include <filesystem>
#include <system_error>

#include "base/paths.h"
#include "base/text.h"
#include "data/open.h"
#include "data/schema/catalogue.h"
#include "data/schema/schema.h"
#include "startup/company/globals.h"

namespace vemo::startup {

namespace fs = std::filesystem;
using table::area;

void load_company(runtime::context& ctx, const area& company) {
  for (const auto& f : company.layout().fields())
    if (std::string* g = company_global(ctx, f.name)) *g = company.get(f.name).text();
}

void company_globals(runtime::context& ctx, area& company, char mode) {
  ctx.doc.ch = std::string(1, mode);
  if (mode == 'M') {
    load_company(ctx, company);
    return;
  }
  // Each global becomes blanks of its column's width, so a column 6 wide gives six spaces and not
  // an empty string. Every mode but 'M' comes here.
  for (const auto& f : company.layout().fields())
    if (std::string* g = company_global(ctx, f.name))
      *g = std::string(static_cast<size_t>(f.len), ' ');
  // assign(), not = "N": a false -Wrestrict of GCC 12 at -O3
  ctx.company.org_pvt.assign(1, 'N');
  ctx.company.org_prn = "PRN";
}

// The initialiser is positional: it must follow the order in which company_fields declares its
// members, and as all are strings the compiler would not notice a swap. The closing {} is
// org_efpswd.
company_fields fields_from(const runtime::context& c) {
  auto t = [](const std::string& s) { return base::rtrim(s); };
  return {t(c.company.org_name),  t(c.company.org_add1),
          t(c.company.org_add2),  t(c.company.org_add3),
          t(c.company.org_state), t(c.company.org_pin),
          t(c.company.org_ph1),   t(c.company.org_ph2),
          t(c.company.org_ph3),   t(c.company.org_place),
          t(c.company.org_distt), t(c.company.org_tin),
          t(c.company.org_auth),  t(c.company.org_status),
          t(c.company.org_range), t(c.company.org_pan),
          t(c.company.org_tan),   t(c.company.org_sertax),
          t(c.company.org_code),  t(c.company.org_stk),
          t(c.company.org_gstin), {}};
}

// Compares trimmed, upper-case names, so " ORG_PIN " finds org_pin. The result points into f and
// is valid only as long as f. A new form field needs a row here, since the form dereferences the
// pointer without a test.
std::string* company_field(company_fields& f, std::string_view name) {
  static const std::pair<const char*, std::string company_fields::*> members[] = {
      {"org_name", &company_fields::org_name},   {"org_add1", &company_fields::org_add1},
      {"org_add2", &company_fields::org_add2},   {"org_add3", &company_fields::org_add3},
      {"org_state", &company_fields::org_state}, {"org_pin", &company_fields::org_pin},
      {"org_ph1", &company_fields::org_ph1},     {"org_ph2", &company_fields::org_ph2},
      {"org_ph3", &company_fields::org_ph3},     {"org_place", &company_fields::org_place},
      {"org_distt", &company_fields::org_distt}, {"org_tin", &company_fields::org_tin},
      {"org_auth", &company_fields::org_auth},   {"org_status", &company_fields::org_status},
      {"org_range", &company_fields::org_range}, {"org_pan", &company_fields::org_pan},
      {"org_tan", &company_fields::org_tan},     {"org_sertax", &company_fields::org_sertax},
      {"org_code", &company_fields::org_code},   {"org_stk", &company_fields::org_stk},
      {"org_gstin", &company_fields::org_gstin}, {"org_efpswd", &company_fields::org_efpswd}};
  const std::string n = base::upper(base::alltrim(name));
  for (const auto& [col, m] : members)
    if (base::upper(col) == n) return &(f.*m);
  return nullptr;
}

std::string invalid_folder_name(std::string_view name) {
  std::string n = base::alltrim(name);
  if (n == "." || n == "..") return "The Directory Name cannot be \".\" or \"..\"";
  // Bytes are taken as unsigned so that those above 127, as in accented names, do not count as
  // below 32.
  for (unsigned char c : n)
    if (c < 32 ||
        std::string_view("\\/:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos)
      return "The Directory Name cannot hold \\ / : * ? \" < > | or control characters";
  if (n.back() == '.') return "The Directory Name cannot end with a dot";
  if (base::reserved_device_name(n))
    return "CON, PRN, AUX, NUL, COM0 to COM9, LPT0 to LPT9, CONIN$, CONOUT$ and CLOCK$ are "
           "names reserved by Windows";
  return {};
}

std::string folder_refusal(area& company, std::string_view typed) {
  std::string want = base::upper(base::alltrim(typed));
  // A blank name has to end here, because invalid_folder_name looks at the last character.
  if (want.empty()) return "Enter Company Directory Name";
  if (std::string bad = invalid_folder_name(want); !bad.empty()) return bad;
  // The scan moves the cursor of the caller's area, so its place is kept. End of file is noted
  // apart, as it is restored by going to the last row and skipping one past it.
  const uint32_t keep = company.recno();
  const bool was_eof = company.eof();
  bool used = false;
  // Goes by record number and stops at the first match. A deleted row does not block its name,
  // though in add mode save_company still refuses it while a folder of that name exists.
  for (uint32_t r = 1; r <= company.reccount() && !used; ++r) {
    company.go(r);
    used = !company.deleted() && base::upper(base::alltrim(company.get("org_code").text())) == want;
  }
  if (!was_eof) {
    company.go(keep);
  } else {
    company.go_bottom();
    if (!company.eof()) company.skip(1);
  }
  return used ? "This Company Directory Already Exist" : "";
}

std::string stock_refusal(std::string_view typed) {
  std::string v = base::upper(base::alltrim(typed));
  return v.empty() || v == "Y" || v == "N" ? "" : "Inventory Control Y or N";
}

std::string save_company(table::session& s, const runtime::context& ctx, const company_fields& f,
                         char mode, const platform::credentials& cred) {
  if (base::alltrim(f.org_code).empty()) return "Enter Company Directory";
  if (base::alltrim(f.org_name).empty()) return "Enter Company Name";
  area& company = s.select("company");
  std::string code = base::upper(base::alltrim(f.org_code));
  if (company.layout().width("org_efpswd") < data::protected_width)
    return "The column org_efpswd of company is too narrow for a protected password";
  if (mode == 'A') {
    if (std::string why = folder_refusal(company, code); !why.empty()) return why;
    fs::path root(s.program_folder());
    if (base::find_file(root, code))
      return "A file or folder named " + code + " is already in the program folder";
    // create_directory returns false with ec clear when the directory already exists, so both are
    // tested. The folder is made before the row is appended, so a failure here leaves no row
    // without a folder.
    std::error_code ec;
    if (!fs::create_directory(root / code, ec) || ec)
      return "Cannot create the Company Directory " + code + ": " + ec.message();
    company.append_blank();
  }
  table::changes ch;
  // Keeps one entry for each column, whatever the case of its name, and a later value overwrites
  // an earlier one. The order of the calls below therefore matters: globals, then org_cc, then the
  // typed fields.
  auto set = [&](const std::string& col, const std::string& v) {
    for (auto& [name, old] : ch)
      if (base::upper(name) == base::upper(col)) {
        old = v;
        return;
      }
    ch.emplace_back(col, v);
  };
  runtime::context globals = ctx;
  for (const auto& col : company.layout().fields())
    if (std::string* g = company_global(globals, col.name)) set(col.name, *g);
  set("org_cc", "0001");
  auto up = [](const std::string& v) { return base::upper(v); };
  const std::pair<const char*, std::string> typed[] = {
      {"org_name", up(f.org_name)},   {"org_add1", up(f.org_add1)},
      {"org_add2", up(f.org_add2)},   {"org_add3", up(f.org_add3)},
      {"org_state", up(f.org_state)}, {"org_pin", f.org_pin},
      {"org_ph1", f.org_ph1},         {"org_ph2", f.org_ph2},
      {"org_ph3", f.org_ph3},         {"org_place", up(f.org_place)},
      {"org_distt", up(f.org_distt)}, {"org_tin", f.org_tin},
      {"org_auth", up(f.org_auth)},   {"org_status", up(f.org_status)},
      {"org_range", f.org_range},     {"org_pan", f.org_pan},
      {"org_tan", f.org_tan},         {"org_sertax", up(f.org_sertax)},
      {"org_stk", up(f.org_stk)},     {"org_gstin", up(f.org_gstin)}};
  for (const auto& [col, v] : typed) set(col, v);
  // When modifying, org_code keeps the value from the globals and the typed code is not written,
  // so the row stays tied to its folder.
  if (mode == 'A') set("org_code", code);
  // A typed password is protected and replaces the old one. With none typed, a stored clear one is
  // protected now, and a protected one goes back unchanged as the globals loop set it.
  std::string stored = base::rtrim(globals.company.org_efpswd);
  if (!f.org_efpswd.empty())
    set("org_efpswd", cred.protect(f.org_efpswd));
  else if (!stored.empty() && !platform::credentials::is_protected(stored))
    set("org_efpswd", cred.protect(stored));
  company.replace(ch);
  return {};
}

int protect_clear_passwords(table::session& s, const platform::credentials& cred) {
  // The table is closed before its structure changes and opened again below.
  if (data::width_of(s, "company", "org_efpswd") < data::protected_width) {
    s.close("company");
    data::widen(s, "company", {"org_efpswd", 'C', data::protected_width},
                data::widen_when::narrower);
  }
  area& company = data::open(s, "company");
  int n = 0;
  for (uint32_t r = 1; r <= company.reccount(); ++r) {
    company.go(r);
    std::string v = base::rtrim(company.get("org_efpswd").text());
    // Passing over blank and already protected values makes the pass repeatable: a second run
    // finds nothing to change and returns 0. Deleted rows are not left out.
    if (v.empty() || platform::credentials::is_protected(v)) continue;
    company.replace("org_efpswd", cred.protect(v));
    ++n;
  }
  company.go_top();
  return n;
}

}  // namespace vemo::startup
