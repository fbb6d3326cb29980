#pragma once
// Envelopes and letter heads without windows: the recipient and sender lines of
// an envelope, the layout each print takes, and the letter-head settings.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "runtime/company.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::output::notices {

// The recipient lines `ad` of the account on which `act` stands: title and name,
// then the correspondence address alone, or the postal address (district only
// when it differs from the town) with the phones when asked. Empty values leave
// no line.
std::vector<std::string> recipient_lines(const table::area& act, bool correspondence, bool phones);
// The free lines that hold text, trimmed, in their order.
std::vector<std::string> free_lines(const std::vector<std::string>& typed);
// The sender lines `ad1`: the company's name and its address and contacts.
std::vector<std::string> sender_lines(const runtime::company_vars& org);

// The envelope layout in `folder`: `envelop1` when installed (and `custom_allowed`),
// else `envelop` (large) or `envelop2` (small). nullopt when it is not there.
std::optional<std::string> envelope_layout(const std::string& folder, bool large,
                                           bool custom_allowed);

// What the envelope layouts receive as variables: tophead, frm, self, contper and
// the lines AD_1..AD_10 (60 wide) and AD1_1..AD1_10 (50 wide).
std::vector<std::pair<std::string, std::string>> envelope_variables(
    const std::string& tophead, bool phones, bool self, const std::string& contper,
    const std::vector<std::string>& ad, const std::vector<std::string>& ad1);

// Letter heads: the detail switches, header and footer of `setup` and the last
// letter and style of `stamp`.
struct letter_settings {
  bool tin = false, phone = false, mobile = false, email = false, web = false;
  std::string header, footer, letter;
  int style = 0;  // 1 to 4 the styles, 5 pre-printed paper, 0 none
};
letter_settings read_letter(table::session& s);
// Writes the setup switches and texts and the letter (not the style).
void write_letter(table::session& s, const letter_settings& l);
void write_style(table::session& s, int style);
// The layout of a style in `folder`: 1 `ltrhead1` when installed, else `ltrhead`;
// 2 to 4 `ltrhead2` to `ltrhead4`; 5 `ltrhead5`. nullopt for 0 or a missing file.
std::optional<std::string> letter_layout(const std::string& folder, int style);

}  // namespace vemo::output::notices
