#pragma once
// The "Transport" field of the bill's calculation forms: left empty, the
// transporters of tpt_mast to pick from; a name not in the master is kept and,
// on Yes to the question, added to it.
class QLineEdit;

namespace vemo::platform {
class form;
}
namespace vemo::table {
class session;
}

namespace vemo::vat {

void transport_left(platform::form& f, table::session& s, QLineEdit* tpt);

}  // namespace vemo::vat
