// The purchase-side note's QR picture made through the QR layer's registered
// writer: the file of the note, its bytes those of the layer for the IRN.
#include <fstream>

#include "base/paths.h"
#include "edocs/einvoice/forms/qr_png.h"
#include "edocs/einvoice/qr.h"
#include "edocs/forms/register.h"
#include "gst/names.h"
#include "gst/notes/debit_tools.h"
#include "gst/notes/forms/debit_tools_forms.h"
#include "support/harness.h"
#include "support/services.h"

namespace vemo::testing {
namespace {

// A full 64-character IRN, the same length as the made-up numbers used in the form tests.
const std::string irn = "a5c12dca80e743321740b001fd70953e8738d109865d28ba4013750f2046f229";

std::string bytes(const std::filesystem::path& f) {
  std::ifstream in(f, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class debit_qr_test : public harness, public with_services {
 protected:
  // The harness base is built first because with_services takes its ses, and the names are
  // registered only after the program folder points at dir.
  debit_qr_test() : harness("vemo_debit_qr"), with_services(ses, "vemo_debit_qr_key") {
    base::set_program_folder(dir);
    // The code is padded to eight characters and the year is written in full, while the picture is
    // expected under ABC and 2025, so both must be trimmed before they name folders.
    ctx.company.org_code = "ABC     ";
    ctx.year.org_fy = "2025-2026";
    edocs::register_names(prog, sv);
    gst::notes::register_debit_tools(prog, ses, {});
  }
  // The program folder is set through a free function and outlives the fixture, so it is put back
  // for the next test.
  ~debit_qr_test() override { base::set_program_folder(std::filesystem::current_path()); }
};

TEST_F(debit_qr_test, the_note_picture_is_the_qr_layers_picture_of_the_irn) {
  msg.answer(runtime::choice::ok);
  // D and 12 join into the file name D12.png. The blanks around the IRN must be dropped, since the
  // reference picture is made from the bare number.
  prog.forms().open(gst::names::debqr, nullptr,
                    gst::notes::debit_shown{"D", "12", " " + irn + " "});
  ASSERT_EQ(msg.log().size(), 1u);
  EXPECT_EQ(msg.log()[0].text, "QR-Code Generated.....");
  const auto file = dir / "tools" / "QRCODE" / "ABC" / "2025" / "D12.png";
  ASSERT_TRUE(std::filesystem::exists(file));
  // The reference lies directly in dir, outside the picture folder, so it does not disturb the
  // count of one file there.
  const auto ref = dir / "ref.png";
  edocs::write_qr_png(edocs::encode_qr(irn), ref, 150);
  EXPECT_EQ(bytes(file), bytes(ref));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()),
                          std::filesystem::directory_iterator()),
            1);
}

}  // namespace
}  // namespace vemo::testing
