// The QR picture of an IRN: its file name and folder, its size, and that it
// decodes back to the IRN alone.
#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include "base/paths.h"
#include "edocs/einvoice/forms/qr_png.h"
#include "edocs/einvoice/qr.h"
#include "support/harness.h"

namespace vemo::testing {
namespace {

const std::string irn = "a5c12dca80e743321740b001fd70953e8738d109865d28ba4013750f2046f229";

class qr_test : public harness {
 protected:
  // The company code is padded with blanks on purpose: the folder expected below is plain ABC, and
  // its year folder is the first half of 2024-2025.
  qr_test() : harness("vemo_qr") {
    base::set_program_folder(dir);
    ctx.company.org_code = "ABC       ";
    ctx.year.org_fy = "2024-2025";
  }
  ~qr_test() override { base::set_program_folder(std::filesystem::current_path()); }

  // Makes a one-row bill header. The code is stored with two blanks on either side, so a test that
  // reads back the bare code also shows that they are stripped.
  table::area& header(const char* alias, const std::string& kind, const std::string& series,
                      int number, const std::string& code) {
    table::structure l;
    l.add("im_vr", 'C', 1);
    l.add("im_sr", 'C', 1);
    l.add("im_num", 'N', 5);
    l.add("im_irn", 'C', 100);
    l.add("im_irnack", 'C', 20);
    auto& a = ses.create_cursor(alias, l);
    a.append({{"im_vr", kind},
              {"im_sr", series},
              {"im_num", number},
              {"im_irn", "  " + code + "  "},
              {"im_irnack", "112410012345678"}});
    return a;
  }
};

// zbarimg's reading of a picture, or nullopt when the reader is not installed.
std::optional<std::string> decoded(const std::filesystem::path& png) {
  const QString zbar = QStandardPaths::findExecutable("zbarimg");
  if (zbar.isEmpty()) return std::nullopt;
  QProcess p;
  // With --raw the reader prints the content without the symbol type in front, and trimming
  // removes the line end after it.
  p.start(zbar, {"--raw", "-q", QString::fromStdString(png.string())});
  p.waitForFinished(30000);
  return p.readAllStandardOutput().trimmed().toStdString();
}

TEST_F(qr_test, names_the_picture_by_kind_series_and_number) {
  struct {
    bool note;
    const char* series;
    int number;
    const char* file;
  } cases[] = {
      {false, "A", 57, "GA57.png"}, {false, " ", 57, "G57.png"}, {true, "X", 12, "C12.png"}};
  // A blank series is left out of the name, giving G57.png, and a note goes through myirn1 on
  // srmst instead of myirn on billmst.
  for (const auto& c : cases) {
    auto& a = header(c.note ? "srmst" : "billmst", c.note ? "C" : "G", c.series, c.number, irn);
    auto file = c.note ? edocs::myirn1(a, ctx, edocs::write_qr_png)
                       : edocs::myirn(a, ctx, edocs::write_qr_png);
    EXPECT_EQ(file, dir / "tools" / "QRCODE" / "ABC" / "2024" / c.file);
    EXPECT_TRUE(std::filesystem::exists(file)) << c.file;
  }
}

TEST_F(qr_test, the_picture_is_297_square_and_reads_back_as_the_irn) {
  auto& a = header("billmst", "G", "A", 57, irn);
  auto file = edocs::myirn(a, ctx, edocs::write_qr_png);
  QImage img(QString::fromStdString(file.string()));
  ASSERT_FALSE(img.isNull());
  EXPECT_EQ(img.size(), QSize(297, 297));
  EXPECT_EQ(img.pixelColor(0, 0), QColor(Qt::white));  // the quiet zone
  auto text = decoded(file);
  // The size and corner checks have already run by now. Skipping here also leaves out the
  // replacement check below, which needs the reader too.
  if (!text) GTEST_SKIP() << "zbarimg (zbar-tools) is not installed";
  EXPECT_EQ(*text, irn);

  // A second call replaces the picture with the code of the new IRN.
  a.replace("im_irn", table::value(std::string("Cancel Date: 12/04/2024")));
  // Kind, series and number are unchanged, so the name is again GA57.png and the old picture has
  // to be overwritten.
  edocs::myirn(a, ctx, edocs::write_qr_png);
  EXPECT_EQ(decoded(file), "Cancel Date: 12/04/2024");
}

// The stored field here is four blanks, not an empty text, and must still count as no IRN: no path
// comes back and not even the tools folder is made.
TEST_F(qr_test, a_bill_without_irn_writes_nothing) {
  auto& a = header("billmst", "G", " ", 58, "");
  EXPECT_TRUE(edocs::myirn(a, ctx, edocs::write_qr_png).empty());
  EXPECT_FALSE(std::filesystem::exists(dir / "tools"));
}

TEST_F(qr_test, modules_are_whole_pixels_inside_a_quiet_zone) {
  auto code = edocs::encode_qr(irn);
  // Whole division keeps each module a whole number of pixels, and what is left over widens the
  // margin. With a size of 37 and a quiet zone of 4, say, 297 / 45 gives 6 pixels and an origin of
  // (297 - 222) / 2 = 37, more than the 24 needed.
  const int module = 297 / (code.size + 2 * edocs::qr_quiet);
  ASSERT_GE(module, 1);
  const std::filesystem::path file = dir / "q.png";
  edocs::write_qr_png(code, file, 297);
  QImage img(QString::fromStdString(file.string()));
  const int origin = (297 - module * code.size) / 2;
  ASSERT_GE(origin, edocs::qr_quiet * module);
  for (int y = 0; y < code.size; ++y)
    for (int x = 0; x < code.size; ++x)
      for (int d : {0, module - 1}) {
        // Looks at the first and the last pixel on each module's diagonal, so a module shifted by
        // one pixel or blurred at its edge shows up as a wrong colour.
        QColor c = img.pixelColor(origin + x * module + d, origin + y * module + d);
        ASSERT_EQ(c, code.at(x, y) ? QColor(Qt::black) : QColor(Qt::white)) << x << "," << y;
      }
}

}  // namespace
}  // namespace vemo::testing
