/*
 * Supplies a fixed, compile-time table of text choices, each made of a two-digit code, a hyphen
 * and a name, with the codes in ascending order. The table is inline constexpr, so a header
 * included in several source files still yields one shared, read-only array that needs no
 * initialisation at run time.
 */
#pragma once
// The challan's state list ("P.O.S"): the first two characters of an entry are the
// GST state code; there is no entry for codes 25, 28 and 99.
namespace vemo::orders::challan {

// The position in the array is not the state code. Codes 01 to 24 stand at index code - 1
// ("24-Gujarat" at 23), but the gaps shift what follows: "26-" stands at 24, "27-" at 25, "29-" at
// 26 and "97-" at 36. Look an entry up by its first two characters, not by arithmetic. No null
// pointer closes the list, so a loop must take its end from the array's size.
inline constexpr const char* state_list[] = {"01-Jammu & Kashmir",
                                             "02-Himachal Pradesh",
                                             "03-Punjab",
                                             "04-Chandigarh",
                                             "05-Uttarakhand",
                                             "06-Haryana",
                                             "07-Delhi",
                                             "08-Rajasthan",
                                             "09-Uttar Pradesh",
                                             "10-Bihar",
                                             "11-Sikkim",
                                             "12-Arunachal Pradesh",
                                             "13-Nagaland",
                                             "14-Manipur",
                                             "15-Mizoram",
                                             "16-Tripura",
                                             "17-Meghalaya",
                                             "18-Assam",
                                             "19-West Bengal",
                                             "20-Jharkhand",
                                             "21-Odisha",
                                             "22-Chhattisgarh",
                                             "23-Madhya Pradesh",
                                             "24-Gujarat",
                                             "26-Dadra & Nagar Haveli & Daman & Diu",
                                             "27-Maharashtra",
                                             "29-Karnataka",
                                             "30-Goa",
                                             "31-Lakshdweep",
                                             "32-Kerala",
                                             "33-Tamil Nadu",
                                             "34-Pondicherry",
                                             "35-Andaman & Nicobar Islands",
                                             "36-Telengana",
                                             "37-Andhra Pradesh",
                                             "38-Ladakh",
                                             "97-Other Territory"};

}  // namespace vemo::orders::challan
