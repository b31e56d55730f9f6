#include "settings/window_geometry.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace wl {
namespace {

using test::readtext;
using test::writetext;

TEST(WindowGeometry, TheDefaultWindowIsCentredOnTheDesktop) {
  struct Case {
    DesktopSize desktop;
    int left;
    int top;
  };
  const Case cases[] = {
      {{1920, 1080}, 584, 262},
      {{1281, 801}, 264, 122},  // odd sizes round toward zero
      {{752, 556}, 0, 0},
      {{640, 480}, -56, -38},  // smaller than the window
  };
  for (const Case& c : cases) {
    const WindowGeometry geometry = defaultgeometry(c.desktop);
    EXPECT_EQ(geometry.left, c.left) << c.desktop.width;
    EXPECT_EQ(geometry.top, c.top) << c.desktop.height;
  }
}

class GeometryStore : public ::testing::Test {
 protected:
  GeometryStore() { store.IniFile = folder / "winpos.ini"; }

  test::TempFolder folder;
  WindowGeometry geometry = defaultgeometry({1920, 1080});
  GeometryProperties properties{geometry};
  SettingsStore store{properties, kGeometryStoredProps};
};

TEST_F(GeometryStore, SavesTheNineValuesInOrder) {
  store.SaveSettings();
  EXPECT_EQ(readtext(store.IniFile),
            "[Form1]\nwidth=752\nheight=556\ntop=262\nleft=584\nvtv.width=220\n"
            "image1.left=216\nlabel16.left=233\nlabel6.caption=Maximize\nlabel6.left=647\n");
}

TEST_F(GeometryStore, LoadsWhatConvertsInAnyLetterCase) {
  writetext(store.IniFile,
            "[form1]\r\nWIDTH=900\r\nHeight=-20\r\ntop=big\r\nLabel6.Caption=Restore\r\n"
            "VTV.width=310\r\nlabel6.left=\r\nimage1.left=2147483648\r\n");
  store.LoadSettings();
  EXPECT_EQ(geometry.width, 900);
  EXPECT_EQ(geometry.height, -20);
  EXPECT_EQ(geometry.top, 262);
  EXPECT_EQ(geometry.label6caption, "Restore");
  EXPECT_EQ(geometry.vtvwidth, 310);
  EXPECT_EQ(geometry.label6left, 647);
  EXPECT_EQ(geometry.image1left, 216);
}

TEST_F(GeometryStore, SharesTheFileWithOtherSections) {
  writetext(store.IniFile, "[Form5]\nsuiCheckBox1.checked=True\n");
  geometry.width = 1000;
  store.SaveSettings();
  const std::string text = readtext(store.IniFile);
  EXPECT_TRUE(text.starts_with("[Form5]\nsuiCheckBox1.checked=True\n[Form1]\nwidth=1000\n"));
}

}  // namespace
}  // namespace wl
