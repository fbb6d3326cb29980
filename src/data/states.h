#pragma once
// The Indian states and territories, one table for every form and routine that
// shows, reads or fills in a state: the two-digit code and name of the GST state
// lists ("01-Jammu & Kashmir"), the digits a GSTIN or TIN of the state begins
// with and the name filled in from them, and the other spellings an account's
// state may carry. The lists differ a little between the forms that offer them;
// each row says which lists show it and how a list that spells it otherwise
// writes it, so every caller takes its list from here.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vemo::data {

// The lists and tables a state row belongs to.
enum state_in : unsigned {
  gst_list = 1,         // the GST state list (sale form and most others), "99-OTHER COUNTRIES" last
  einvoice_list = 2,    // the e-invoice form's list, "96-Other Countries" last
  note_list = 4,        // the e-invoice note form's list: no Ladakh, `note_name` where given
  gstin_table = 8,      // the names filled in from a GSTIN
  tin_table = 16,       // the names filled in from a TIN: no Ladakh, `tin_name` where given
  eway_list = 32,       // the e-way form's list: codes as the GSTINs give them ("25-Daman & Diu"),
                        // "96-OTHER COUNTRIES" last
  eway_open_list = 64,  // the e-way form's list at opening: `note_name` where given, "26-Daman &
                        // Diu", "96-Other Countries" last
  purchase_note_list = 128,  // the purchase-side note form's list: `note_name` where given,
                             // "97-Other Territory" last, no other countries
  proforma_list = 256,  // the proforma form's list: the GST list with one row 26 (Dadra & Nagar
                        // Haveli), 38 rows
};

struct state {
  std::string_view code;         // the lists' two digits ("26" for Daman & Diu too); "" in none
  std::string_view name;         // the lists' name after the hyphen
  std::string_view number;       // the digits a GSTIN or TIN begins with ("25" for Daman & Diu)
  std::string_view number_name;  // the name filled in from a GSTIN
  unsigned in = 0;               // state_in flags
  std::string_view note_name;    // the note list's name when it differs from `name`
  std::string_view tin_name;     // the TIN table's name when it differs from `number_name`
  std::string_view also;         // a further spelling an account's state may carry
};

// Every row, in the lists' order; the row kept only for its GSTIN code (28) sits
// among them but belongs to no list.
std::span<const state> states();

// The rows "NN-Name" of a list (gst_list, einvoice_list, note_list, eway_list,
// eway_open_list or purchase_note_list), in order, and the row of one state as
// that list writes it.
std::vector<std::string> state_rows(state_in list);
std::string state_row(const state& s, state_in list = gst_list);

// The row a GSTIN or TIN beginning with `number` stands for in `table`
// (gstin_table or tin_table); nullptr when its first two characters are no code
// of the table.
const state* state_of_number(std::string_view number, state_in table);
// The name that row fills in: blank when none.
std::string number_state(std::string_view number, state_in table);

// Whether `upper_name` (already upper-cased and trimmed) is one of the row's
// spellings besides its list name: the GSTIN or TIN table's name, or `also`.
bool spelt_as(const state& s, std::string_view upper_name);

// The row of `list` a state name stands for: its list name, official name, an
// older name, a common misspelling or its two-letter abbreviation ("Orissa",
// "NCT of Delhi", "Tamilnadu", "J&K", "WB"). Case, blanks, dots and "&" for
// "and" do not count; the whole name must match, never a part of a longer one.
// nullptr for a name on no list (and for an empty one).
const state* state_of_name(std::string_view name, state_in list = gst_list);

}  // namespace vemo::data
