// Message texts as the box shows them.

#include <gtest/gtest.h>

#include "platform/x11/x11_error_box.h"

namespace {

TEST(MessageText, IsShownAsWrittenWithNoCharacterTakenAsMarkup) {
  using platform::x11::LiteralLabel;
  EXPECT_EQ(LiteralLabel("Fehler beim Laden:/opt/x@y/tellumbra_data/Flare.bmp"),
            "Fehler beim Laden:/opt/x@@y/tellumbra_data/Flare.bmp");
  EXPECT_EQ(LiteralLabel("@@ @"), "@@@@ @@");
  EXPECT_EQ(LiteralLabel("a & b %s"), "a & b %s");
}

}  // namespace
