#pragma once
// The names that the report outputs register, and those they open that other
// subsystems register (or will), with their arguments and results.
#include <string>

#include "data/names.h"
#include "output/mail.h"
#include "output/notices/whatsapp.h"
#include "platform/name.h"

namespace vemo::output::names {

using platform::name;

inline constexpr name<> display{"display"}, viewbill{"viewbill"}, pdfprn{"pdfprn"};
// The cash book's detail viewer over cursor cb, with its font size; the cash
// book display; the program update.
inline constexpr name<int> showdet{"showdet"};
inline constexpr name<> cbdisplay{"cbdisplay"}, invupdt{"invupdt"};
// The print option dialogs: the caller's starting value in, the choice out (the
// starting value when the window is closed by its close box).
inline constexpr name<int, int> psf{"psf"}, prnpsf{"prnpsf"};
inline constexpr name<std::string, std::string> actpsf{"actpsf"};
// Opens a text report file (its path) for printing.
inline constexpr name<std::string> leaser{"leaser"};

// The mail composer, filled with its four values.
inline constexpr name<mail_fields> sendmail{"sendmail"};

// Notices: the WhatsApp routines of the print forms (with the PDF to write), its
// settings form, the SMS form by kind ("S", "P", "B", "R"), the envelope and
// letter-head screens, the contact panel, the feedback form and remote support.
inline constexpr name<notices::whatsapp_job> whatsapp{"whatsapp"};
inline constexpr name<notices::whatest_job> whatest{"whatest"};
inline constexpr name<std::string> sendsms{"sendsms"};
inline constexpr name<> watset{"watset"}, sticker{"sticker"}, ltrhead{"ltrhead"},
    contactus{"contactus"}, compsugg{"compsugg"}, online{"online"};

// --- registered elsewhere
// The voucher and the account statement of a viewer's line (data/names.h).
using data::names::actdet;
using data::names::voucher;
inline constexpr name<> op_bal{"op_bal"}, editinv{"editinv"}, editpur{"editpur"};
// The account pick list, with its start text.
inline constexpr name<std::string> actlst{"actlst"};

}  // namespace vemo::output::names
