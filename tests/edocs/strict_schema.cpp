/*
 * Tests portal JSON in two separate passes, each returning a list of problem texts that is empty
 * when nothing was found. The schema pass lets check walk the schema and the document together;
 * the e-invoice schema is read from a fixture, mended and cached, while the e-way schema is built
 * on each call for the kind of file. The sum pass parses the text again, turns amounts into whole
 * paise and rates into thousandths of a percent, and compares integers. It reads the document's
 * sections directly, so run the schema pass on a text first. In both passes a text that does not
 * parse gives the single problem "not JSON".
 */
#include "strict_schema.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace vemo::testing {

namespace {

using json = nlohmann::json;

// Cuts spaces only, not tabs or line ends. An empty or all-space text has no first non-space, so
// it returns early instead of calling substr with npos, which would throw.
std::string trimmed(std::string s) {
  const size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

std::string lower(std::string s) {
  // std::tolower is defined only for unsigned char values and EOF, and a plain char can be
  // negative, so each byte goes in as unsigned char.
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// The published schema's slips mended, nothing else changed.
json mend(const json& node) {
  // A list stands for an array of its first element's schema: it becomes type array with the
  // mended element as items and minItems 1. Later elements are not read, and the list must hold at
  // least one, because node[0] is read directly.
  if (node.is_array()) return json{{"type", "array"}, {"items", mend(node[0])}, {"minItems", 1}};
  if (!node.is_object()) return node;
  json out = json::object();
  for (const auto& [raw, value] : node.items()) {
    const std::string key = trimmed(raw);
    // The keys under properties are member names, not schema keywords, so they are handled apart:
    // a member called type or pattern is mended as a schema of its own and never meets the keyword
    // branches below.
    if (key == "properties") {
      json props = json::object();
      // An array called required among the properties is the keyword, not a member; mended like
      // its neighbours it would turn into an array property. An object of that name is kept as a
      // member.
      for (const auto& [k, v] : value.items())
        if (!(trimmed(k) == "required" && v.is_array())) props[trimmed(k)] = mend(v);
      out[key] = props;
    } else if (key == "required") {
      // Trimmed in the same way as the property names. If only one side were trimmed, check would
      // ask for a name with a blank and report a member that is there as lacking.
      json req = json::array();
      for (const auto& k : value) req.push_back(trimmed(k.get<std::string>()));
      out[key] = req;
    } else if (key == "type" && value.is_string()) {
      // of_type compares type names exactly, so " String" has to become "string" before it can
      // match a value.
      out[key] = lower(trimmed(value.get<std::string>()));
    } else if (key == "enum" || key == "pattern") {
      // Copied untouched, because a blank or capital inside an enum value or a regular expression
      // is part of what it accepts. The array branch below would also turn an enum's list into an
      // array schema.
      out[key] = value;
    } else if (value.is_object() || value.is_array()) {
      out[key] = mend(value);
    } else {
      out[key] = value.is_string() ? json(trimmed(value.get<std::string>())) : value;
    }
  }
  return out;
}

// Built on the first call and shared by later ones. If the building throws, the static stays unset
// and the next call tries again.
const json& einvoice_schema() {
  static const json schema = [] {
    // When the fixture cannot be opened the stream yields no text and json::parse throws, so the
    // caller gets an exception, not a list of problems.
    std::ifstream in(std::string(VEMO_FIXTURES) + "/einvoice-schema-1.1.json");
    const json raw = json::parse(in);
    // The fixture's top-level keys are taken as the document's sections themselves. The object
    // wrapper that check expects is made here, and each key that is neither a heading nor required
    // becomes a property.
    json top = {{"type", "object"}, {"required", json::array()}, {"properties", json::object()}};
    for (const auto& [raw_key, value] : raw.items()) {
      const std::string key = trimmed(raw_key);
      if (key == "$schema" || key == "Title" || key == "Description") continue;
      if (key == "required") {
        for (const auto& k : value) top["required"].push_back(trimmed(k.get<std::string>()));
        continue;
      }
      top["properties"][key] = mend(value);
    }
    return top;
  }();
  return schema;
}

// The e-way bill, strict where the format's notes are loose: codes and Part B
// texts as the portal takes them, no empty product or unit, the cess rate a
// number, no empty optional text.
json eway_bill(eway_file kind) {
  const bool up = kind == eway_file::upload;
  // Two digits and thirteen digits or capitals, or the word URP. The anchors matter: pattern_found
  // searches, so without them a longer text with a match inside it would pass.
  const json gstin = {{"type", "string"}, {"pattern", "^(([0-9]{2}[0-9A-Z]{13})|URP)$"}};
  // Day and month take two digits each and the year runs from 2000 to 2099: 05/06/2024 matches,
  // 5/6/2024 does not.
  const json date = {{"type", "string"}, {"pattern", "^[0-3][0-9]/[0-1][0-9]/20[0-9]{2}$"}};
  // Lengths are in code points, not bytes. With a min of 1 an optional member such as fromAddr2 is
  // either left out or filled, never empty.
  auto text = [](int min, int max) {
    return json{{"type", "string"}, {"minLength", min}, {"maxLength", max}};
  };
  // A JSON integer of six digits without a leading zero; the same digits in quotes fail on the
  // type.
  const json pin = {{"type", "integer"}, {"minimum", 100000}, {"maximum", 999999}};
  const json state = {{"type", "integer"}, {"minimum", 1}, {"maximum", 99}};
  // Not used for OthValue, which has a number type without a minimum and so may be negative.
  const json amount = {{"type", "number"}, {"minimum", 0}};
  const json rate = {{"type", "number"}, {"minimum", 0}, {"maximum", 100}};
  const json item = {{"type", "object"},
                     {"required",
                      {"itemNo", "productName", "productDesc", "hsnCode", "quantity", "qtyUnit",
                       "taxableAmount", "sgstRate", "cgstRate", "igstRate", "cessRate"}},
                     {"properties",
                      {{"itemNo", {{"type", "integer"}, {"minimum", 1}}},
                       {"productName", text(1, 100)},
                       {"productDesc", text(1, 100)},
                       {"hsnCode", {{"type", "string"}, {"pattern", "^[0-9]{4,8}$"}}},
                       {"quantity", amount},
                       {"qtyUnit", {{"type", "string"}, {"pattern", "^[A-Z]{3}$"}}},
                       {"taxableAmount", amount},
                       {"sgstRate", rate},
                       {"cgstRate", rate},
                       {"igstRate", rate},
                       {"cessRate", rate},
                       {"cessNonAdvol", amount}}}};
  // The two kinds name three members differently. As check also reports members the schema does
  // not name, an upload with transactionType gets two problems: the unknown member and the missing
  // transType.
  const std::string trans = up ? "transType" : "transactionType";
  const std::string act_from = up ? "actualFromStateCode" : "actFromStateCode";
  const std::string act_to = up ? "actualToStateCode" : "actToStateCode";
  // Members that one kind requires and the other does not differ in how they say "nothing". An
  // upload must carry vehicleNo but may leave it empty; a request may omit it but not leave it
  // empty. A request must carry transMode but may set it to null, which an upload may not.
  json props = {
      {"supplyType", {{"type", "string"}, {"enum", {"O", "I"}}}},
      {"subSupplyType", {{"type", "integer"}, {"minimum", 1}, {"maximum", 12}}},
      {"subSupplyDesc", text(0, 20)},
      {"docType", {{"type", "string"}, {"enum", {"INV", "BIL", "BOE", "CHL", "CNT", "OTH"}}}},
      {"docNo", {{"type", "string"}, {"pattern", "^[A-Za-z0-9/-]{1,16}$"}}},
      {"docDate", date},
      {trans, {{"type", "integer"}, {"minimum", 1}, {"maximum", 4}}},
      {"fromGstin", gstin},
      {"fromTrdName", text(1, 100)},
      {"fromAddr1", text(1, 120)},
      {"fromAddr2", text(1, 120)},
      {"fromPlace", text(1, 50)},
      {"fromPincode", pin},
      {"fromStateCode", state},
      {act_from, state},
      {"toGstin", gstin},
      {"toTrdName", text(1, 100)},
      {"toAddr1", text(1, 120)},
      {"toAddr2", text(1, 120)},
      {"toPlace", text(1, 50)},
      {"toPincode", pin},
      {"toStateCode", state},
      {act_to, state},
      {"totalValue", amount},
      {"cgstValue", amount},
      {"sgstValue", amount},
      {"igstValue", amount},
      {"cessValue", amount},
      {"TotNonAdvolVal", amount},
      {"OthValue", {{"type", "number"}}},
      {"totInvValue", amount},
      {"transMode",
       {{"type", up ? json("string") : json({"string", "null"})},
        {"enum", up ? json({"1", "2", "3", "4"}) : json({"1", "2", "3", "4", nullptr})}}},
      {"transDistance", {{"type", "integer"}, {"minimum", 0}, {"maximum", 4000}}},
      {"transporterName", text(0, 100)},
      {"transporterId", {{"type", "string"}, {"pattern", "^([0-9]{2}[0-9A-Z]{13})?$"}}},
      {"transDocNo",
       {{"type", up ? json("string") : json({"string", "null"})},
        {"minLength", 1},
        {"maxLength", 15}}},
      {"transDocDate", date},
      {"vehicleNo",
       {{"type", "string"}, {"pattern", up ? "^([A-Z0-9]{4,15})?$" : "^[A-Z0-9]{4,15}$"}}},
      {"vehicleType", {{"type", "string"}, {"enum", {"R", "O"}}}},
      {"mainHsnCode", {{"type", "string"}, {"pattern", "^[0-9]{4,8}$"}}},
      {"itemList", {{"type", "array"}, {"minItems", 1}, {"maxItems", 250}, {"items", item}}}};
  // Required in both kinds. Members described in props but not required, such as subSupplyDesc or
  // mainHsnCode, may be absent and are checked once present.
  json required = {"supplyType",    "subSupplyType", "docType",     "docNo",       "docDate",
                   trans,           "fromGstin",     "fromTrdName", "fromAddr1",   "fromPincode",
                   "fromStateCode", act_from,        "toGstin",     "toTrdName",   "toAddr1",
                   "toPincode",     "toStateCode",   act_to,        "totalValue",  "cgstValue",
                   "sgstValue",     "igstValue",     "cessValue",   "totInvValue", "transDistance",
                   "itemList"};
  if (up) {
    // Added to props as well as to required, and only for an upload: in a request userGstin is a
    // member the schema does not name, hence a problem.
    props["userGstin"] = gstin;
    required.push_back("userGstin");
    // The vehicle type goes with a vehicle: a file without one leaves it out.
    for (const char* k : {"transMode", "transporterName", "transporterId", "vehicleNo"})
      required.push_back(k);
  } else {
    required.push_back("transMode");
  }
  const json bill = {{"type", "object"}, {"required", required}, {"properties", props}};
  if (!up) return bill;
  // An upload wraps its bill in a list that must hold exactly one, which is why eway_sum_problems
  // reads billLists[0] and no other.
  return {
      {"type", "object"},
      {"required", {"version", "billLists"}},
      {"properties",
       {{"version", {{"type", "string"}, {"enum", {"1.0.0621"}}}},
        {"billLists", {{"type", "array"}, {"minItems", 1}, {"maxItems", 1}, {"items", bill}}}}}};
}

size_t code_points(const std::string& s) {
  // Counts the bytes that are not UTF-8 continuation bytes (binary 10xxxxxx), so a two-byte letter
  // counts once and a limit of 100 means 100 characters even in Indian scripts.
  return static_cast<size_t>(
      std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

bool of_type(const json& v, const std::string& t) {
  if (t == "string") return v.is_string();
  if (t == "number") return v.is_number();
  // The parser keeps 5 as an integer and 5.0 as a float, so 5.0 fails here although both pass as a
  // number.
  if (t == "integer") return v.is_number_integer() || v.is_number_unsigned();
  if (t == "object") return v.is_object();
  if (t == "array") return v.is_array();
  if (t == "null") return v.is_null();
  if (t == "boolean") return v.is_boolean();
  // An unknown type name matches no value, so a misspelt type in a schema shows up as a problem
  // instead of passing unseen.
  return false;
}

// A schema's regular expression: "(?i)" in front makes it ignore case.
bool pattern_found(const std::string& pattern, const std::string& text) {
  std::string p = pattern;
  auto flags = std::regex::ECMAScript;
  // std::regex has no inline flags, so the prefix is cut off and passed as icase. It is recognised
  // only at the very start of the pattern.
  if (p.starts_with("(?i)")) {
    p = p.substr(4);
    flags |= std::regex::icase;
  }
  return std::regex_search(text, std::regex(p, flags));
}

// Appends every problem it finds to out and goes on, so one run reports them all. Only the
// keywords tested here have an effect: a new keyword in eway_bill needs a branch here too, or it
// is silently ignored.
void check(const json& schema, const json& v, const std::string& path,
           std::vector<std::string>& out) {
  // The root's empty path is written as "/". A child adds its key or its index counted from 0, so
  // a field of the first item reads /ItemList/0/TotAmt.
  auto bad = [&](const std::string& why) {
    out.push_back((path.empty() ? "/" : path) + ": " + why);
  };
  if (schema.contains("type")) {
    const json& t = schema["type"];
    bool ok = false;
    if (t.is_array()) {
      for (const auto& one : t) ok = ok || of_type(v, one.get<std::string>());
    } else {
      ok = of_type(v, t.get<std::string>());
    }
    // A wrong type ends the check of this value and of all below it, since further tests would
    // only repeat the same mistake in other words.
    if (!ok) {
      bad("is " + std::string(v.type_name()) + ", not " + t.dump());
      return;
    }
  }
  if (schema.contains("enum")) {
    // Compared as JSON values: a null matches a listed null, and the string "1" does not match the
    // number 1.
    const json& e = schema["enum"];
    if (std::find(e.begin(), e.end(), v) == e.end()) bad(v.dump() + " is not one of " + e.dump());
  }
  // Constraints go by the type of the value, not of the schema. A transDocNo of null in a request
  // therefore passes its minLength, which is tested on strings alone.
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    if (schema.contains("minLength") && code_points(s) < schema["minLength"].get<size_t>())
      bad("\"" + s + "\" is shorter than " + schema["minLength"].dump());
    if (schema.contains("maxLength") && code_points(s) > schema["maxLength"].get<size_t>())
      bad("\"" + s + "\" is longer than " + schema["maxLength"].dump());
    if (schema.contains("pattern") && !pattern_found(schema["pattern"].get<std::string>(), s))
      bad("\"" + s + "\" does not match " + schema["pattern"].get<std::string>());
  }
  if (v.is_number()) {
    // Both bounds are inclusive: a rate of 0 or of 100 passes, 100.5 does not.
    const double x = v.get<double>();
    if (schema.contains("minimum") && x < schema["minimum"].get<double>())
      bad(v.dump() + " is below " + schema["minimum"].dump());
    if (schema.contains("maximum") && x > schema["maximum"].get<double>())
      bad(v.dump() + " is above " + schema["maximum"].dump());
  }
  if (v.is_object()) {
    // A schema without properties counts as naming none, so each member of the object is reported.
    // An object schema has to list everything it allows.
    const json props = schema.value("properties", json::object());
    for (const auto& r : schema.value("required", json::array()))
      if (!v.contains(r.get<std::string>())) bad("lacks " + r.get<std::string>());
    for (const auto& [k, x] : v.items()) {
      if (!props.contains(k)) {
        bad("has " + k + ", which the schema does not name");
        continue;
      }
      check(props[k], x, path + "/" + k, out);
    }
  }
  if (v.is_array()) {
    if (schema.contains("minItems") && v.size() < schema["minItems"].get<size_t>())
      bad("fewer than " + schema["minItems"].dump() + " items");
    if (schema.contains("maxItems") && v.size() > schema["maxItems"].get<size_t>())
      bad("more than " + schema["maxItems"].dump() + " items");
    if (schema.contains("items"))
      for (size_t i = 0; i < v.size(); ++i)
        check(schema["items"], v[i], path + "/" + std::to_string(i), out);
  }
}

std::vector<std::string> problems(const json& schema, const std::string& text) {
  // The false turns parse exceptions off: broken text comes back as a discarded value, which can
  // be reported like any other problem.
  const json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) return {"not JSON"};
  std::vector<std::string> out;
  check(schema, doc, "", out);
  return out;
}

long long paise(const json& o, const char* key) {
  // An absent or non-numeric amount counts as 0, so optional amounts can be added up without a
  // test for each.
  if (!o.contains(key) || !o[key].is_number()) return 0;
  // Rounding is needed because decimals are inexact as doubles: 0.29 * 100 is 28.999999999999996,
  // which truncation would make 28 paise.
  return std::llround(o[key].get<double>() * 100);
}

// A rate as thousandths of a percent (rates carry three decimals at most).
long long milli(const json& o, const char* key) {
  if (!o.contains(key) || !o[key].is_number()) return 0;
  // 18 gives 18000 and 0.25 gives 250, so products with paise stay exact integers.
  return std::llround(o[key].get<double>() * 1000);
}

// `p` paise at `rate` thousandths of a percent, divided by `by` (100 for the
// whole tax, 200 for a half), rounded half away from zero to the paisa.
long long at_rate(long long p, long long rate, long long by) {
  // Half of 18% on 10.50: p 1050, rate 18000, by 200 give num 18900000 and den 200000, exactly
  // 94.5 paise. Then (37800000 + 200000) / 400000 is 95. Integer division cuts toward zero, so a
  // negative num subtracts den instead, and -1050 gives -95.
  const long long num = p * rate, den = by * 1000;
  return (2 * num + (num < 0 ? -den : den)) / (2 * den);
}

std::string rupees(long long p) {
  std::ostringstream s;
  // The sign is written apart from the digits, because -5 / 100 is 0 and would lose it: -5 gives
  // -0.05. Paise below 10 get a leading zero.
  s << (p < 0 ? "-" : "") << std::llabs(p) / 100 << "." << (std::llabs(p) % 100 < 10 ? "0" : "")
    << std::llabs(p) % 100;
  return s.str();
}

}  // namespace

std::vector<std::string> einvoice_problems(const std::string& text) {
  const json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) return {"not JSON"};
  std::vector<std::string> out;
  if (doc.is_array()) {
    // A size other than 1 is reported and each document is still checked. Paths start at the
    // document, so a bare object and an array of one give the same texts.
    if (doc.size() != 1) out.push_back("/: an upload array of " + std::to_string(doc.size()));
    for (size_t i = 0; i < doc.size(); ++i) check(einvoice_schema(), doc[i], "", out);
  } else {
    check(einvoice_schema(), doc, "", out);
  }
  return out;
}

std::vector<std::string> eway_problems(const std::string& text, eway_file kind) {
  return problems(eway_bill(kind), text);
}

std::vector<std::string> einvoice_sum_problems(const std::string& text, double abate) {
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) return {"not JSON"};
  // The element is copied before doc lets go of its old value, so doc can be assigned from its own
  // part.
  if (doc.is_array() && doc.size() == 1) doc = doc[0];
  std::vector<std::string> out;
  auto differ = [&](const std::string& what, long long have, long long want) {
    if (have != want) out.push_back(what + " is " + rupees(have) + ", the sum " + rupees(want));
  };
  // Refers into doc, so doc must not be assigned again after this line.
  const json& val = doc["ValDtls"];
  const std::string typ = doc["TranDtls"].value("SupTyp", "");
  const bool exp = typ == "EXPWP" || typ == "EXPWOP";
  // Within the state means that the buyer's place of supply equals the seller's state code,
  // compared as text. An export is never within.
  const bool within =
      !exp && doc["BuyerDtls"].value("Pos", "") == doc["SellerDtls"].value("Stcd", "");
  long long ass = 0, igst = 0, cgst = 0, sgst = 0, cess = 0;
  for (const json& it : doc["ItemList"]) {
    const std::string at = "item " + it.value("SlNo", "?");
    // TotAmt 1000.00 less a Discount of 50.00 wants an AssAmt of 95000 paise; one paisa off is a
    // problem.
    differ(at + " AssAmt", paise(it, "AssAmt"), paise(it, "TotAmt") - paise(it, "Discount"));
    differ(at + " TotItemVal", paise(it, "TotItemVal"),
           paise(it, "AssAmt") + paise(it, "CgstAmt") + paise(it, "SgstAmt") +
               paise(it, "IgstAmt") + paise(it, "CesAmt") + paise(it, "CesNonAdvlAmt") +
               paise(it, "StateCesAmt") + paise(it, "StateCesNonAdvlAmt") + paise(it, "OthChrg"));
    if (within && paise(it, "IgstAmt") != 0) out.push_back(at + " has IGST within the state");
    if (!within && (paise(it, "CgstAmt") != 0 || paise(it, "SgstAmt") != 0))
      out.push_back(at + " has CGST or SGST between states or on an export");
    if (paise(it, "CgstAmt") != paise(it, "SgstAmt"))
      out.push_back(at + " has CGST other than SGST");
    if (typ == "EXPWOP" && paise(it, "IgstAmt") != 0)
      out.push_back(at + " has IGST without payment");
    // The item's tax is its taxable value at its rate, to the paisa (none on a
    // supply without payment).
    if (typ != "EXPWOP" && typ != "SEZWOP") {
      const long long rate = milli(it, "GstRt"), ass_p = paise(it, "AssAmt");
      // Puts the percentage on the scale of milli, so that at_rate can take it like a rate: 40
      // becomes 40000.
      const long long cut = std::llround(abate * 1000);
      const long long before =
          ass_p + paise(it, "CgstAmt") + paise(it, "SgstAmt") + paise(it, "IgstAmt");
      auto off_rate = [&](const char* tax, long long by) {
        // The tax is rounded to the paisa before the share is taken and again after it. With an
        // abatement of 40, AssAmt 92.80 and IGST 7.20 give back a value of 100.00; 18% of that is
        // 1800 paise, and 40% of it 720, the IGST written.
        const long long want =
            cut == 0 ? at_rate(ass_p, rate, by) : at_rate(at_rate(before, rate, by), cut, 100);
        if (paise(it, tax) != want)
          out.push_back(at + " " + tax + " is " + rupees(paise(it, tax)) + ", AssAmt at GstRt " +
                        rupees(want));
      };
      // Each half is rounded on its own from the full rate. Halving an already rounded whole tax
      // could end a paisa away.
      if (within) {
        off_rate("CgstAmt", 200);
        off_rate("SgstAmt", 200);
      } else {
        off_rate("IgstAmt", 100);
      }
    }
    ass += paise(it, "AssAmt");
    igst += paise(it, "IgstAmt");
    cgst += paise(it, "CgstAmt");
    sgst += paise(it, "SgstAmt");
    // State cess is not added here: CesVal is compared without it, and the document's StCesVal
    // enters only the invoice total below.
    cess += paise(it, "CesAmt") + paise(it, "CesNonAdvlAmt");
  }
  differ("AssVal", paise(val, "AssVal"), ass);
  differ("IgstVal", paise(val, "IgstVal"), igst);
  differ("CgstVal", paise(val, "CgstVal"), cgst);
  differ("SgstVal", paise(val, "SgstVal"), sgst);
  differ("CesVal", paise(val, "CesVal"), cess);
  if (paise(val, "CgstVal") != paise(val, "SgstVal")) out.push_back("CgstVal other than SgstVal");
  // Built from the document's own totals, not from the item sums, so a wrong AssVal is reported
  // once above and not again here. RndOffAmt carries its own sign.
  differ("TotInvVal", paise(val, "TotInvVal"),
         paise(val, "AssVal") + paise(val, "CgstVal") + paise(val, "SgstVal") +
             paise(val, "IgstVal") + paise(val, "CesVal") + paise(val, "StCesVal") +
             paise(val, "OthChrg") - paise(val, "Discount") + paise(val, "RndOffAmt"));
  return out;
}

std::vector<std::string> eway_sum_problems(const std::string& text, eway_file kind, double abate) {
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) return {"not JSON"};
  // From here on both kinds have the same shape, since the sums use no member whose name differs
  // between them.
  if (kind == eway_file::upload) doc = doc["billLists"][0];
  std::vector<std::string> out;
  auto differ = [&](const std::string& what, long long have, long long want) {
    if (have != want) out.push_back(what + " is " + rupees(have) + ", the sum " + rupees(want));
  };
  long long taxable = 0;
  for (const json& it : doc["itemList"]) taxable += paise(it, "taxableAmount");
  differ("totalValue", paise(doc, "totalValue"), taxable);
  const long long sum = paise(doc, "totalValue") + paise(doc, "cgstValue") +
                        paise(doc, "sgstValue") + paise(doc, "igstValue") +
                        paise(doc, "cessValue") + paise(doc, "OthValue");
  // Values, taxes and other value sum to the invoice value to the paisa; a note of docType "OTH"
  // writes "OthValue" 0 and its round-off only into the invoice value, which the
  // portal takes within a rupee of the sum.
  const long long slack = doc.value("docType", "") == "OTH" ? 100 : 0;
  // The bound itself passes: on an "OTH" note a gap of exactly 100 paise is accepted and 101 is
  // not.
  if (std::llabs(paise(doc, "totInvValue") - sum) > slack)
    out.push_back("totInvValue is " + rupees(paise(doc, "totInvValue")) + ", the sum " +
                  rupees(sum));
  // Each tax value is the items' taxable amounts at their rates of that tax: by
  // rate groups, so within half a paisa of the exact product for each item. A
  // challan writes every rate 0 and its lines' tax.
  if (doc.value("docType", "") != "CHL") {
    for (const char* tax : {"cgst", "sgst", "igst"}) {
      long long exact = 0;  // in thousandths of a paisa, at percent
      for (const json& it : doc["itemList"]) {
        // One paisa of tax is 100000 of these units: 100.00 at 9% is 10000 * 9000 = 90000000, or
        // 900 paise. Nothing is rounded for an item unless there is an abatement.
        long long part =
            paise(it, "taxableAmount") * milli(it, (std::string(tax) + "Rate").c_str());
        if (abate != 0) {
          // The taxable amount is the value before the abatement less its tax.
          const double whole =
              (milli(it, "cgstRate") + milli(it, "sgstRate") + milli(it, "igstRate")) / 1e5;
          const double share = abate / 100;
          // With value V before the abatement, the taxable amount is V * (1 - whole * share) and
          // this tax V * rate * share, so V is divided out. 9280 paise at 18% with a share of 0.4:
          // 167040000 * 0.4 / 0.928 = 72000000, or 720 paise.
          part = std::llround(static_cast<double>(part) * share / (1 - whole * share));
        }
        exact += part;
      }
      const long long have = paise(doc, (std::string(tax) + "Value").c_str()) * 100000;
      const long long halves = abate != 0 ? 2 : 1;  // half paise an item
      // Doubling the gap keeps the half paisa a whole number. Three items may be off by 1.5 paise
      // together, or by 3 with an abatement, and a gap exactly at the bound passes.
      if (std::llabs(have - exact) * 2 >
          halves * 100000 * static_cast<long long>(doc["itemList"].size()))
        out.push_back(std::string(tax) + "Value is " + rupees(have / 100000) +
                      ", the items at their rates " + rupees(exact / 100000));
    }
  }
  // Decided by the two state codes of the bill alone; the actual dispatch and delivery states play
  // no part.
  const json from = doc["fromStateCode"], to = doc["toStateCode"];
  if (from == to && paise(doc, "igstValue") != 0) out.push_back("IGST within the state");
  if (from != to && paise(doc, "cgstValue") + paise(doc, "sgstValue") != 0)
    out.push_back("CGST or SGST between states or abroad");
  if (paise(doc, "cgstValue") != paise(doc, "sgstValue"))
    out.push_back("cgstValue other than sgstValue");
  return out;
}

}  // namespace vemo::testing
