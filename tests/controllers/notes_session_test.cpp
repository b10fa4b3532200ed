// A note edited in a session: stored at each change, announced once the
// typing pauses, untouched when nothing was typed.
#include "controllers/notes_session.h"

#include <gtest/gtest.h>

#include "session/core_fixture.h"
#include "session/horoscope_manager.h"
#include "models/radix_horoscope.h"

namespace nb {
namespace {

class NotesSessionTest : public test_support::CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        horoscope = test_support::budapestChart("Anna");
        changes = HoroscopeManager::onChange([this](const HoroscopePtr& h) {
            if (h == horoscope) ++announced;
        });
    }
    std::shared_ptr<RadixHoroscope> horoscope;
    Subscription changes;
    int announced = 0;
};

TEST_F(NotesSessionTest, OpeningAndClosingWithoutTypingTouchesNothing) {
    horoscope->note = "<P>Stored <SPAN CLASS=x>as</SPAN> written</P>";
    {
        NotesSession session(horoscope);
        EXPECT_EQ(session.model().text(), "Stored as written\n");
        session.model().setSelection(3, 5);  // moving around is no change
    }
    test_support::runMainLoopFor(NotesSession::SETTLE_MS + 50);
    EXPECT_EQ(horoscope->note, "<P>Stored <SPAN CLASS=x>as</SPAN> written</P>");
    EXPECT_FALSE(horoscope->isModified);
    EXPECT_EQ(announced, 0);
}

TEST_F(NotesSessionTest, TypingStoresAtOnceAndAnnouncesOnceTheTypingPauses) {
    NotesSession session(horoscope);
    EXPECT_TRUE(horoscope->note.empty());
    session.model().insertText(0, "S");
    EXPECT_EQ(horoscope->note, "<p>S</p>");
    EXPECT_TRUE(horoscope->isModified);
    session.model().insertText(1, "u");
    session.model().insertText(2, "n");
    EXPECT_EQ(horoscope->note, "<p>Sun</p>");
    test_support::pumpMainLoop();
    EXPECT_EQ(announced, 0);
    test_support::runMainLoopFor(NotesSession::SETTLE_MS + 100);
    EXPECT_EQ(announced, 1);
    EXPECT_FALSE(session.announcementPending());
}

TEST_F(NotesSessionTest, ClosingAnnouncesAChangeStillWaiting) {
    {
        NotesSession session(horoscope);
        session.model().insertGlyph("a");
        EXPECT_TRUE(session.announcementPending());
    }
    test_support::pumpMainLoop();
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(horoscope->note, "<p><span style=\"font-family: Nembra\">a</span></p>");
    // The timer of the closed session does nothing more.
    test_support::runMainLoopFor(NotesSession::SETTLE_MS + 100);
    EXPECT_EQ(announced, 1);
}

TEST_F(NotesSessionTest, AStoredClassFormIsWrittenInTheStyleFormAtTheFirstChange) {
    horoscope->note = "<p>Sun in <span class=\"ql-font-Nembra\">e</span></p>";
    NotesSession session(horoscope);
    session.model().insertText(session.model().length() - 1, ".");
    EXPECT_EQ(horoscope->note, "<p>Sun in <span style=\"font-family: Nembra\">e</span>.</p>");
}

}  // namespace
}  // namespace nb
