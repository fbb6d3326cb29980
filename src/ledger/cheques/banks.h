#pragma once
// The cheque module's tables and bank setup, without windows: the fixed list of
// banks with their cheque layouts, the launcher's making of chqmst and chqdet
// (from the catalogue's layout, chqdet with cno, pacpay and chq_narr, which an
// existing chqdet gains), and the setup rows of chqmst, kept in entry order
// without tags and read whole.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "table/session.h"

namespace vemo::ledger::cheques {

struct bank {
  std::string code, name;
};
// The 39 banks in their order.
const std::vector<bank>& bank_list();
// The bank of the list with that code, or nullptr.
const bank* listed_bank(const std::string& code);
// The cheque layout of a bank: "CHQ" + code.
std::string cheque_layout(const std::string& code);
// A pick-list line: code padded to 10, " | ", name padded to 35.
std::string bank_line(const std::string& code, const std::string& name);

// Makes chqmst and chqdet in the year folder when missing and adds chqdet's
// columns cno N(6), pacpay C(1), chq_narr C(60) when it lacks them; closes the two
// and leaves the session's other tables open for the forms that hold them. Returns
// the tables made or changed.
std::vector<std::string> ensure_tables(table::session& s, const std::string& year_folder);

// A row of chqmst.
struct bank_setup {
  std::string bcode, bname, bk_acode, bk_name, bk_acno, bk_stamp = "Y", bk_auth, bk_post = "N";
  bool posts() const { return bk_post == "Y"; }
};

// Every setup row in entry order with its record number.
std::vector<std::pair<uint32_t, bank_setup>> setup_rows(table::session& s);
// The first setup row of the code, 0 when none; `out` receives it.
uint32_t find_setup(table::session& s, const std::string& code, bank_setup* out = nullptr);

// What refuses a setup at Save ("" when nothing): a code another row holds (also
// when editing the row `editing`), Stamp or Post not Y or N.
std::string setup_refusal(table::session& s, const bank_setup& b, uint32_t editing = 0);
// Appends (editing 0) or rewrites the row; returns its record number.
uint32_t save_setup(table::session& s, const bank_setup& b, uint32_t editing = 0);
void delete_setup(table::session& s, uint32_t row);

inline constexpr const char* bank_twice = "This Bank Already Add in Setup";
inline constexpr const char* stamp_yn = "For stamp print on Cheque Y or N";
inline constexpr const char* post_yn = "Want to Post in Account Y or N";
inline constexpr const char* delete_setup_question = "Are Your Sure to Delete Setup";

}  // namespace vemo::ledger::cheques
