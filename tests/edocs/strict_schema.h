#pragma once
// Strict checks of the portal files. The e-invoice schema is the published 1.1
// (its slips mended: members beside `required`, arrays given as a list of one
// schema, keys and types with blanks or capitals); the e-way bill schema is
// written here from the notes of format 1.0.0621. Both are read strictly: no
// member the schema does not name, no null where a type is given, every
// required member, type, length, minimum, maximum, pattern and enum. Then the
// portal's sums, to the paisa.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace vemo::testing {

// The problems of a document text against a schema: empty when it passes. Each
// names the member's path ("ItemList/2/TotAmt: below 0").
std::vector<std::string> einvoice_problems(const std::string& text);
enum class eway_file { upload, request };
std::vector<std::string> eway_problems(const std::string& text, eway_file kind);

// The portal's sums of an e-invoice document (the bare object or the upload
// array): per item AssAmt = TotAmt - Discount and TotItemVal = AssAmt + the
// taxes and cesses + OthChrg; AssVal = the items' AssAmt; TotInvVal = AssVal +
// the taxes and cesses + OthChrg - Discount + RndOffAmt; the tax totals equal the
// items' when there is no discount; IGST only between states or on an export,
// CGST = SGST item by item within the state; an item's tax its AssAmt at its
// GstRt to the paisa (halves each rounded within the state), but on a supply
// without payment. On a sale type with an abatement of `abate` % of the tax, an
// item's tax is that share of the tax at GstRt on its value before the
// abatement (AssAmt and the tax), which the file itself does not tell.
std::vector<std::string> einvoice_sum_problems(const std::string& text, double abate = 0);
// The e-way bill's: totInvValue = totalValue + the taxes + the cess + OthValue
// to the paisa (within a rupee on a note of docType "OTH", whose other value is
// 0 and whose round-off is only in the invoice value); totalValue = the items'
// taxable amounts; IGST only between states or abroad, CGST = SGST; each tax
// value the items' taxable amounts at their rates of it (within half a paisa an
// item, the taxes going by rate groups; not on a challan, whose rates are 0).
// With an abatement of `abate` % the items' taxes are that share of the tax on
// their values before it, each within a paisa.
std::vector<std::string> eway_sum_problems(const std::string& text, eway_file kind,
                                           double abate = 0);

}  // namespace vemo::testing
