// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/cards/Tessera.h"
#include "core/cards/AnteprimaTessera.h"
#include "core/cards/CardBarcode.h"
#include "core/cards/DatiEnte.h"
#include "core/cards/StampaTessera.h"
#include "core/reports/Report.h"
#include "core/storage/Ini.h"
#include "core/users/TrovaAnagrafica.h"
#include "support/AppFixture.h"
#include "support/Users.h"

using namespace quaderna;
using namespace quaderna::testing;

namespace {

// The whole text the card window shows when it cannot read or write its settings, the logo or the
// user archive. Tests compare ui.lastText() with it exactly, line breaks included, so any change
// to the shown text must be made here too.
const std::string kArchivio =
    "Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\rAccertarsi di possedere i "
    "privilegi di scrittura nella cartella di installazione del programma.";

// Names the picture an image holds by the tag of a FakeImage. It gives "(none)" when get() yields
// null or an image of another type, because dynamic_cast to a pointer then yields null.
std::string tagOf(const ImageRef& image) {
    const auto* fake = dynamic_cast<const FakeImage*>(image.get());
    return fake ? fake->tag : std::string("(none)");
}

} // namespace

// Each test drives the card window against files in the fixture's folder dir. It inspects the
// window's fields, the messages and dialogs recorded by ui, and the bytes left on disk.
class CardWindow : public AppFixture {
protected:
    // The app is started with the start window shown and the password window hidden. This lets
    // open() reach the card window by a click on the start window's button.
    void SetUp() override {
        app.start();
        app.show(app.frmAvvio);
        app.hide(app.frmPassword);
    }
    // A reference into app, valid for the whole test and still readable after the window is
    // closed.
    TfrmTessera& w = app.frmTessera;
    // The settings file the card window reads at each showing and writes at closing or by an
    // Applica. Many tests check that it is absent or byte for byte unchanged.
    const std::filesystem::path ini = dir / "Tesserini.ini";

    // Called again after a close to see what a fresh showing loads from disk.
    void open() { person.click(app.frmAvvio.btnTessere); }
    // Reads the file anew on each call, so it sees writes made while the window is still open and
    // those made by the test itself.
    std::string iniValue(const char* section, const char* key) { return ini::readString(ini, section, key); }

    // The user part of the card, as a person reads it.
    std::vector<std::string> card() const {
        // Seven values in a fixed order, the last being the photo's tag. The step tables and
        // design() use the same order, so a change here must change them too.
        return {w.txtTesserato.text, w.txtCarica.text,    w.txtNumTessera.text,  w.txtDataRil.text,
                w.txtDataScade.text, w.lblPosizione.text, tagOf(w.imgFoto.image)};
    }
    // The four library texts in the order the library data dialog lists its boxes.
    std::vector<std::string> library() const {
        return {w.titAssociazione.text, w.titSottotitolo01.text, w.titSottotitolo02.text,
                w.titAnnotazioni.text};
    }
    // What a card with no user shows: the placeholder texts, an empty position and the blank
    // photo. Clicking cmdNuovo and printing with no user both lead back to it.
    static std::vector<std::string> design() {
        return {"Cognome e nome", "Informazioni aggiuntive", "Tessera n.", "GG/MM/AAAA", "GG/MM/AAAA", "",
                "foto_bianco"};
    }

    // Opens the print window, lets the person do `what` in it.
    void printWindow(std::function<void(TfrmStampaTessera&)> what) {
        // The handler is set before the click that opens the print window, so it is ready when the
        // dialog comes up.
        ui.onDialog<TfrmStampaTessera>(what);
        person.click(w.cmdStampa);
    }
};

// Without a settings file, opening and closing unchanged creates nothing. Once the name is typed
// and the logo deleted, only that key is written and the logo is stored as the blank picture.
TEST_F(CardWindow, FirstUseShowsNoLibraryDataAndTheDefaultLogoAndWritesOnlyWhatIsChanged) {
    // Before the window is first shown it holds its design texts.
    EXPECT_EQ(library(), (std::vector<std::string>{"Denominazione biblioteca", "Indirizzo e città",
                                                   "Telefono e altri recapiti", "Annotazioni"}));
    open();
    EXPECT_TRUE(w.visible());
    EXPECT_FALSE(app.frmAvvio.visible());
    EXPECT_EQ(w.caption, " Quaderna 3.0 - Stampa Tessere");
    // Once shown, the design texts give way to the stored ones, which are empty here because no
    // settings file exists.
    EXPECT_EQ(library(), (std::vector<std::string>{"", "", "", ""}));
    EXPECT_EQ(card(), design());
    // With no Logo.jpg the built-in tessera_logo picture is shown.
    EXPECT_EQ(tagOf(w.imgLogo.image), "tessera_logo");
    EXPECT_TRUE(ui.messages.empty());
    // Opening only reads; it does not create the settings file.
    EXPECT_FALSE(std::filesystem::exists(ini));

    // Nothing changed: nothing is written, the default logo is not stored as the library's own.
    person.click(w.imgEsci);
    EXPECT_FALSE(w.visible());
    EXPECT_TRUE(app.frmAvvio.visible());
    EXPECT_FALSE(std::filesystem::exists(ini));
    EXPECT_FALSE(std::filesystem::exists(dir / "Logo.jpg"));
    EXPECT_TRUE(ui.messages.empty());

    // The library's name typed and the logo deleted: the file gets that key, the logo the blank.
    open();
    // The handler answers the dialog opened by the click on titAssociazione below. Applying puts
    // the typed name on the card only.
    ui.onDialog<TfrmDatiEnte>([&](TfrmDatiEnte& d) {
        person.retype(d.txtAssociazione, "Biblioteca civica");
        person.click(d.btnApplica);
    });
    person.click(w.titAssociazione);
    person.click(w.btnCancLogo);
    person.click(w.imgEsci);
    // Only the one changed key is written. The three texts never touched get no line, not even an
    // empty one.
    EXPECT_EQ(readBytes(ini), "[Dati Ente]\r\nDenominazione=Biblioteca civica\r\n");
    // A deleted logo is stored as the puntino picture rather than by removing the file.
    EXPECT_EQ(readBytes(dir / "Logo.jpg"), "IMG:puntino");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(CardWindow, LibraryDataAndLogoComeBackAtEachShowingAndOnlyTheTextsChangedAreWritten) {
    // The stored file has a comment line, another section, spaces around the name and a non-ASCII
    // byte \xE0, which must appear as à on screen. The byte must also survive every later write
    // untouched.
    const std::string stored = "; impostazioni\r\n[Margini Stampa]\r\nSuperiore=2\r\n\r\n[Dati Ente]\r\n"
                               "Denominazione= Biblioteca di Citt\xE0 Alta \r\nAnnotazioni=Orario 9-13\r\n";
    writeBytes(ini, stored);
    writeBytes(dir / "Logo.jpg", "IMG:stemma");
    open();
    // Shown texts are trimmed, and keys missing from the file show empty.
    EXPECT_EQ(library(), (std::vector<std::string>{"Biblioteca di Città Alta", "", "", "Orario 9-13"}));
    EXPECT_EQ(tagOf(w.imgLogo.image), "stemma");

    // The dialog applied with the texts as they are changes nothing.
    ui.onDialog<TfrmDatiEnte>([&](TfrmDatiEnte& d) { person.click(d.btnApplica); });
    person.click(w.titAssociazione);
    app.close(w);
    EXPECT_EQ(readBytes(ini), stored);

    // The texts edited in the library data dialog reach the file when the window closes; while
    // the window was open another desk changed the note, which stays as that desk wrote it.
    open();
    ui.onDialog<TfrmDatiEnte>([&](TfrmDatiEnte& d) {
        // Typed with spaces around it; the card and the file get it trimmed.
        person.retype(d.txtSottotitolo01, "  Via Roma 1, Bergamo ");
        person.click(d.btnApplica);
    });
    person.click(w.titSottotitolo01);
    EXPECT_EQ(w.titSottotitolo01.text, "Via Roma 1, Bergamo");
    // Nothing is written while the window stays open; the key appears only at closing.
    EXPECT_EQ(iniValue("Dati Ente", "Sottotitolo 1"), "");
    // The test plays another desk and writes a new note into the file while the window is open.
    ini::writeString(ini, "Dati Ente", "Annotazioni", "Orario 9-18");
    app.close(w); // the title bar
    EXPECT_TRUE(app.frmAvvio.visible());
    EXPECT_EQ(iniValue("Dati Ente", "Denominazione"), "Biblioteca di Città Alta");
    EXPECT_EQ(iniValue("Dati Ente", "Sottotitolo 1"), "Via Roma 1, Bergamo");
    EXPECT_EQ(iniValue("Dati Ente", "Sottotitolo 2"), "");
    // The note the window never changed keeps the other desk's value. Closing therefore writes
    // only the keys edited, not all four texts it holds.
    EXPECT_EQ(iniValue("Dati Ente", "Annotazioni"), "Orario 9-18");
    EXPECT_EQ(iniValue("Margini Stampa", "Superiore"), "2");
    // rfind from position 0 can only match at the start, so this checks that the file still begins
    // with the old bytes. That includes the untrimmed name and the \xE0 byte.
    EXPECT_EQ(readBytes(ini).rfind("; impostazioni\r\n[Margini Stampa]\r\nSuperiore=2\r\n\r\n[Dati Ente]\r\n"
                                   "Denominazione= Biblioteca di Citt\xE0 Alta \r\n",
                                   0),
              0u)
        << "the keys not changed keep their bytes";
    EXPECT_EQ(readBytes(dir / "Logo.jpg"), "IMG:stemma");
    EXPECT_TRUE(ui.messages.empty());

    // Showing again starts from a blank card with the stored data.
    person.click(app.frmAvvio.imgTessere);
    // The start window's imgTessere opens the window too. It shows the stored texts but a card
    // with no user.
    EXPECT_EQ(w.titSottotitolo01.text, "Via Roma 1, Bergamo");
    EXPECT_EQ(card(), design());
}

// A settings file or logo that failed to load must not be overwritten with the empty texts and
// default picture shown in its place.
TEST_F(CardWindow, ATextOrLogoThatCouldNotBeReadIsNeverWrittenBack) {
    const std::string stored =
        "[Dati Ente]\r\nDenominazione=Biblioteca civica\r\nSottotitolo 1=Via Roma 1\r\n"
        "Sottotitolo 2=Tel. 035 123456\r\nAnnotazioni=Tessera personale\r\n";
    writeBytes(ini, stored);
    // Content that is not a picture, so loading the logo fails.
    writeBytes(dir / "Logo.jpg", "a damaged picture");
    // At the opening the settings cannot be read (something else stands under their name, as a
    // share that fails for a moment); they are back by the closing.
    const auto unreadable = [&](std::function<void()> whileOpen) {
        // The file is moved aside and a folder takes its name, so reading fails at opening while
        // the saved text survives. After whileOpen the file is put back before the window closes.
        std::filesystem::rename(ini, dir / "aside.ini");
        std::filesystem::create_directory(ini);
        ui.messages.clear();
        open();
        // Failed settings give four empty texts. The damaged Logo.jpg gives the default logo.
        EXPECT_EQ(library(), (std::vector<std::string>{"", "", "", ""}));
        EXPECT_EQ(tagOf(w.imgLogo.image), "tessera_logo");
        // The failure is said once, at opening.
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.lastText(), kArchivio);
        whileOpen();
        std::filesystem::remove(ini);
        std::filesystem::rename(dir / "aside.ini", ini);
        person.click(w.imgEsci);
        // Closing adds no message, because nothing the window changed needs writing.
        EXPECT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(readBytes(dir / "Logo.jpg"), "a damaged picture");
    };
    unreadable([] {});
    // The file put back is left as it was, though the window showed all four texts empty.
    EXPECT_EQ(readBytes(ini), stored);

    // What the librarian types then is written, and only that.
    unreadable([&] {
        ui.onDialog<TfrmDatiEnte>([&](TfrmDatiEnte& d) {
            person.retype(d.txtAnnotazioni, "Valida un anno");
            person.click(d.btnApplica);
        });
        person.click(w.titAnnotazioni);
    });
    EXPECT_EQ(library(), (std::vector<std::string>{"", "", "", "Valida un anno"}));
    EXPECT_EQ(iniValue("Dati Ente", "Denominazione"), "Biblioteca civica");
    EXPECT_EQ(iniValue("Dati Ente", "Sottotitolo 1"), "Via Roma 1");
    EXPECT_EQ(iniValue("Dati Ente", "Sottotitolo 2"), "Tel. 035 123456");
    EXPECT_EQ(iniValue("Dati Ente", "Annotazioni"), "Valida un anno");

    // A chosen file that is not a picture shows the default logo and replaces nothing either.
    writeBytes(dir / "rotto.jpg", "not a picture");
    open();
    ui.filesToOpen = {dir / "rotto.jpg"};
    person.click(w.imgLogo);
    // A chosen file that does not load as a picture gives the default logo rather than keeping the
    // previous one.
    EXPECT_EQ(tagOf(w.imgLogo.image), "tessera_logo");
    person.click(w.imgEsci);
    EXPECT_EQ(readBytes(dir / "Logo.jpg"), "a damaged picture");
    // No backup copy is made for the day either, since nothing was replaced.
    EXPECT_FALSE(std::filesystem::exists(dir / "Backup" / "2022-03-10" / "Logo.jpg"));
}

TEST_F(CardWindow, TheDayCopiesKeepTheLogoAndTheTextsAsTheyWereBeforeTheDaysFirstChange) {
    writeBytes(ini, "[Dati Ente]\r\nDenominazione=Biblioteca civica\r\n");
    writeBytes(dir / "Logo.jpg", "IMG:stemma");
    writeBytes(dir / "nuovo.jpg", "IMG:nuovo");
    writeBytes(dir / "altro.jpg", "IMG:altro");
    // The day's backup folder. The assertion below pins ui.today(), so this path is the folder for
    // today.
    const auto day = dir / "Backup" / "2022-03-10";
    ASSERT_EQ(ui.today(), (Date{2022, 3, 10}));

    // The first change of the day copies the old logo into the day's folder before Logo.jpg is
    // replaced. The settings file is not copied, since its texts did not change.
    open();
    ui.filesToOpen = {dir / "nuovo.jpg"};
    person.click(w.imgLogo);
    person.click(w.imgEsci);
    EXPECT_EQ(readBytes(dir / "Logo.jpg"), "IMG:nuovo");
    EXPECT_EQ(readBytes(day / "Logo.jpg"), "IMG:stemma");
    EXPECT_FALSE(std::filesystem::exists(day / "Tesserini.ini")) << "the texts did not change";

    // A second change the same day leaves the backup logo as the first change stored it. Only now
    // is the settings file copied, as it stood before this change.
    open();
    ui.filesToOpen = {dir / "altro.jpg"};
    person.click(w.imgLogo);
    ui.onDialog<TfrmDatiEnte>([&](TfrmDatiEnte& d) {
        person.retype(d.txtAssociazione, "Biblioteca comunale");
        person.click(d.btnApplica);
    });
    person.click(w.titAssociazione);
    person.click(w.imgEsci);
    EXPECT_EQ(readBytes(dir / "Logo.jpg"), "IMG:altro");
    EXPECT_EQ(readBytes(day / "Logo.jpg"), "IMG:stemma") << "the day's first change is kept";
    EXPECT_EQ(readBytes(day / "Tesserini.ini"), "[Dati Ente]\r\nDenominazione=Biblioteca civica\r\n");
    EXPECT_EQ(iniValue("Dati Ente", "Denominazione"), "Biblioteca comunale");
    EXPECT_TRUE(ui.messages.empty());
}

// Each text label opens the library data dialog. Cancelling changes nothing. Applying changes the
// card only, and the file waits for the window to close.
TEST_F(CardWindow, TheLibraryDataDialogEditsTheFourTextsOnScreenOnly) {
    writeBytes(ini, "[Dati Ente]\r\nDenominazione=Biblioteca civica\r\nSottotitolo 1=Via Roma 1\r\n"
                    "Sottotitolo 2=Tel. 035 123456\r\nAnnotazioni=Tessera personale\r\n");
    open();
    const std::vector<std::string> stored = library();
    // Each of the four texts opens the dialog, filled with the four texts, on the library's name.
    for (Label* l : {&w.titAssociazione, &w.titSottotitolo01, &w.titSottotitolo02, &w.titAnnotazioni}) {
        SCOPED_TRACE(l->name());
        bool shown = false;
        ui.onDialog<TfrmDatiEnte>([&](TfrmDatiEnte& d) {
            shown = true;
            EXPECT_EQ(d.caption, " Dati biblioteca");
            // The marker tells the dialog which window called it. Only with "tessera" does
            // applying reach the card, as the end of this test shows.
            EXPECT_EQ(d.lblMemory.text, "tessera");
            EXPECT_EQ((std::vector<std::string>{d.txtAssociazione.text, d.txtSottotitolo01.text,
                                                d.txtSottotitolo02.text, d.txtAnnotazioni.text}),
                      stored);
            EXPECT_TRUE(d.hasFocus(d.txtAssociazione));
            person.retype(d.txtAssociazione, "Da non salvare");
            // Cancelling after typing must leave all four card texts as stored.
            person.click(d.btnAnnulla);
            EXPECT_FALSE(d.visible());
        });
        person.click(*l);
        EXPECT_TRUE(shown);
        EXPECT_EQ(library(), stored);
    }

    // The four Return presses move the focus through the boxes in order and wrap from the last to
    // the first.
    ui.onDialog<TfrmDatiEnte>([&](TfrmDatiEnte& d) {
        // Enter runs along the four boxes and back to the first.
        for (Edit* next : {&d.txtSottotitolo01, &d.txtSottotitolo02, &d.txtAnnotazioni, &d.txtAssociazione}) {
            // focused() is asked again at each step, so each press starts from where the previous
            // one left the focus.
            person.press(*d.focused(), VK::Return);
            EXPECT_EQ(d.focused(), next);
        }
        // Leading and trailing spaces are to be trimmed on the card, and an empty subtitle stays
        // empty.
        person.retype(d.txtAssociazione, " Biblioteca comunale ");
        person.retype(d.txtSottotitolo02, "");
        person.retype(d.txtAnnotazioni, "  Valida un anno  ");
        person.click(d.btnApplica);
        EXPECT_FALSE(d.visible());
    });
    person.click(w.titAnnotazioni);
    EXPECT_EQ(library(),
              (std::vector<std::string>{"Biblioteca comunale", "Via Roma 1", "", "Valida un anno"}));
    // Applying does not write; the file still has the old name until closing.
    EXPECT_EQ(iniValue("Dati Ente", "Denominazione"), "Biblioteca civica");

    // Called with any other marker, "Applica e chiudi" only closes.
    ui.onDialog<TfrmDatiEnte>([&](TfrmDatiEnte& d) {
        person.type(d.txtAssociazione, "Altro");
        person.click(d.btnApplica);
    });
    // With the marker "anagrafica" the dialog is opened directly. Its Applica only closes, so the
    // card keeps the name applied before.
    app.runDialog<TfrmDatiEnte>(w, "anagrafica");
    EXPECT_EQ(w.titAssociazione.text, "Biblioteca comunale");
}

// The navigation buttons walk every stored user, cancelled ones included. Each user is shown with
// their numbered photo, or the blank one when it is missing or not a picture.
TEST_F(CardWindow, BrowsingShowsEveryUserCancelledOnesTooWithTheirPhotos) {
    // Spaces around the name, number and role must be trimmed on the card.
    TTesserato first = user("  Rossi Mario ", " A-1 ", "31/12/2022");
    first.Carica = " Socio ordinario ";
    TTesserato cancelled = user("Bianchi Anna", "A-2", "30/06/2021");
    // A cancelled user is still shown, with its own expiry date.
    cancelled.Annullata = "Sì";
    storeUsers(dir.path(), {first, cancelled, user("Verdi Luca", "A-3")});
    writeBytes(dir / "1.jpg", "IMG:rossi");
    // A photo file that does not load gives the blank photo, as a missing one does.
    writeBytes(dir / "3.jpg", "not a picture");
    const std::string archive = readBytes(dir / "Tesserati.pro");
    open();

    // Each step names the button clicked and the whole card expected after it. The position label
    // counts users from 1.
    const struct {
        Button& command;
        std::vector<std::string> shown;
    } steps[] = {
        {w.cmdIndietro, {"Rossi Mario", "Socio ordinario", "A-1", "01/01/2022", "31/12/2022", "1", "rossi"}},
        {w.cmdAvanti, {"Bianchi Anna", "", "A-2", "01/01/2022", "30/06/2021", "2", "foto_bianco"}},
        {w.cmdAvanti, {"Verdi Luca", "", "A-3", "01/01/2022", "31/12/2022", "3", "foto_bianco"}},
        {w.cmdAvanti, {"Verdi Luca", "", "A-3", "01/01/2022", "31/12/2022", "3", "foto_bianco"}},
        {w.cmdIndietro, {"Bianchi Anna", "", "A-2", "01/01/2022", "30/06/2021", "2", "foto_bianco"}},
        {w.cmdPrimo, {"Rossi Mario", "Socio ordinario", "A-1", "01/01/2022", "31/12/2022", "1", "rossi"}},
        {w.cmdIndietro, {"Rossi Mario", "Socio ordinario", "A-1", "01/01/2022", "31/12/2022", "1", "rossi"}},
        {w.cmdUltimo, {"Verdi Luca", "", "A-3", "01/01/2022", "31/12/2022", "3", "foto_bianco"}},
        {w.cmdNuovo, design()},
        {w.cmdAvanti, {"Rossi Mario", "Socio ordinario", "A-1", "01/01/2022", "31/12/2022", "1", "rossi"}},
    };
    // Indietro on the first and Avanti on the last stay put, and after Nuovo, Avanti goes to the
    // first user. The index in each failure message tells which step broke.
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        person.click(steps[i].command);
        EXPECT_EQ(card(), steps[i].shown) << i;
    }
    EXPECT_TRUE(ui.messages.empty());
    // Browsing only reads, so the archive's bytes are compared with those taken before opening.
    EXPECT_EQ(readBytes(dir / "Tesserati.pro"), archive) << "the card window never writes the archive";
}

// With no archive, each navigation button says so once as information. Only Avanti clears the
// position.
TEST_F(CardWindow, AnEmptyOrUnreadableArchiveIsSaidAndTheCardStaysAsItWas) {
    open();
    for (Button* b : {&w.cmdPrimo, &w.cmdIndietro, &w.cmdAvanti, &w.cmdUltimo}) {
        ui.messages.clear();
        // A known value to see whether the click touches the position.
        w.lblPosizione.text = "4";
        person.click(*b);
        ASSERT_EQ(ui.messages.size(), 1u) << b->name();
        EXPECT_EQ(ui.lastMessage().kind, Shown::Information);
        EXPECT_EQ(ui.lastText(), "L'archivio non contiene nessuna scheda.");
        EXPECT_EQ(w.lblPosizione.text, b == &w.cmdAvanti ? "" : "4") << b->name();
    }
    // Looking into a missing archive does not create it.
    EXPECT_FALSE(std::filesystem::exists(dir / "Tesserati.pro")) << "a look creates no archive";

    // A read-only archive is read; one that cannot be opened is said.
    storeUsers(dir.path(), {user("Rossi Mario", "A-1")});
    // A read-only archive is still read, with no message.
    makeReadOnly(dir / "Tesserati.pro");
    ui.messages.clear();
    person.click(w.cmdPrimo);
    EXPECT_TRUE(ui.messages.empty()) << ui.lastText();
    EXPECT_EQ(w.txtTesserato.text, "Rossi Mario");
    // An archive that cannot be opened is said as an error. The card keeps the user and position
    // shown before.
    makeUnreadable(dir / "Tesserati.pro");
    person.click(w.cmdUltimo);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.lastMessage().kind, Shown::Error);
    EXPECT_EQ(ui.lastText(), kArchivio);
    EXPECT_EQ(w.txtTesserato.text, "Rossi Mario");
    EXPECT_EQ(w.lblPosizione.text, "1");
}

// A user chosen in the search dialog fills the card, photo included. Closing the search without a
// choice leaves the card as it was.
TEST_F(CardWindow, TheUserSearchWithMarkerTesseraPutsTheChosenUserOnTheCard) {
    TTesserato u = user("Verdi Luca", "B-7", "28/02/2023");
    u.Carica = "Studente";
    u.Email = "luca@example.org";
    storeUsers(dir.path(), {user("Rossi Mario", "A-1"), u});
    writeBytes(dir / "2.jpg", "IMG:verdi");
    open();
    ui.onDialog<TfrmTrovaAnagrafica>([&](TfrmTrovaAnagrafica& d) {
        // The marker tells the search dialog that the card window opened it.
        EXPECT_EQ(d.lblMemory.text, "tessera");
        person.type(d.txtTesserato, "verdi");
        person.click(d.btnCerca);
        // Lowercase "verdi" finds the stored name, so the search does not depend on letter case.
        ASSERT_EQ(d.lstRecords.count(), 1);
        // A double-click on the row chooses the user and closes the dialog.
        person.doubleClick(d.lstRecords, 0);
        EXPECT_FALSE(d.visible());
    });
    person.click(w.cmdTrova);
    EXPECT_EQ(card(), (std::vector<std::string>{"Verdi Luca", "Studente", "B-7", "01/01/2022", "28/02/2023",
                                                "2", "verdi"}));
    // The user archive window is left alone.
    EXPECT_EQ(app.frmAnagrafica.txtTesserato.text, "");
    // The user archive window, which shares the same search dialog, stays empty.
    EXPECT_EQ(app.frmAnagrafica.lblPosizione.text, "");

    // Closing the search without a choice leaves the card as it was.
    ui.onDialog<TfrmTrovaAnagrafica>([&](TfrmTrovaAnagrafica& d) { person.click(d.btnAnnulla); });
    person.click(w.cmdTrova);
    // The position is still the chosen user's, 2.
    EXPECT_EQ(w.lblPosizione.text, "2");
}

// The logo is chosen from a file dialog or deleted, and the photo is deleted on the card. Printing
// takes the pictures from the window, and closing writes Logo.jpg but never the user's photo file.
TEST_F(CardWindow, TheLogoIsLoadedOrDeletedAndThePhotoDeletedOnTheCardOnly) {
    storeUsers(dir.path(), {user("Rossi Mario", "A-1")});
    writeBytes(dir / "1.jpg", "IMG:rossi");
    writeBytes(dir / "stemma.jpg", "IMG:stemma");
    writeBytes(dir / "rotto.jpg", "not a picture");
    open();

    // One answer is used per click, in order. std::nullopt stands for a cancelled file dialog.
    ui.filesToOpen = {dir / "stemma.jpg", std::nullopt, dir / "rotto.jpg"};
    person.click(w.imgLogo);
    ASSERT_EQ(ui.fileDialogs.size(), 1u);
    // The dialog's title and its two filters, each with its description and patterns, are checked
    // as the person sees them.
    EXPECT_EQ(ui.fileDialogs[0].title, "Selezionare un file di immagine in formato Jpeg o Bitmap.");
    ASSERT_EQ(ui.fileDialogs[0].filters.size(), 2u);
    EXPECT_EQ(ui.fileDialogs[0].filters[0].description, "Immagine JPEG (*.jpg; *.jpeg)");
    EXPECT_EQ(ui.fileDialogs[0].filters[0].patterns, "*.jpg;*.jpeg");
    EXPECT_EQ(ui.fileDialogs[0].filters[1].description, "Immagine Bitmap (*.bmp)");
    EXPECT_EQ(ui.fileDialogs[0].filters[1].patterns, "*.bmp");
    EXPECT_EQ(tagOf(w.imgLogo.image), "stemma");
    person.click(w.imgLogo); // cancelled
    EXPECT_EQ(tagOf(w.imgLogo.image), "stemma");
    person.click(w.imgLogo); // not a picture
    // A chosen file that is not a picture gives the default logo, not the one shown before.
    EXPECT_EQ(tagOf(w.imgLogo.image), "tessera_logo");

    person.click(w.cmdPrimo);
    // Deleting the photo shows the blank puntino picture but leaves the user and position in
    // place.
    person.click(w.btnCancFoto);
    EXPECT_EQ(tagOf(w.imgFoto.image), "puntino");
    EXPECT_EQ(w.lblPosizione.text, "1");
    person.click(w.btnCancLogo);
    EXPECT_EQ(tagOf(w.imgLogo.image), "puntino");
    // The printed report takes both pictures and the name from the window as shown.
    printWindow([&](TfrmStampaTessera& d) { person.click(d.btnStampa); });
    ASSERT_EQ(ui.printed.size(), 1u);
    EXPECT_EQ(tagOf(ui.printed[0].at("imgFoto").image), "puntino");
    EXPECT_EQ(tagOf(ui.printed[0].at("imgLogo").image), "puntino");
    EXPECT_EQ(ui.printed[0].at("txtTesserato").text(), "Rossi Mario");

    person.click(w.imgEsci);
    EXPECT_EQ(readBytes(dir / "1.jpg"), "IMG:rossi") << "the user's photo file is not touched";
    EXPECT_EQ(readBytes(dir / "Logo.jpg"), "IMG:puntino") << "a deleted logo is stored blank";
}

// When neither the settings file nor the logo can be written, the window still closes. A single
// warning is given, and the files keep their old contents.
TEST_F(CardWindow, AReadOnlyFolderStillClosesTheWindowAndSaysTheDataWereNotKept) {
    writeBytes(dir / "Logo.jpg", "IMG:stemma");
    writeBytes(dir / "nuovo.jpg", "IMG:nuovo");
    open();
    ui.onDialog<TfrmDatiEnte>([&](TfrmDatiEnte& d) {
        person.retype(d.txtAssociazione, "Biblioteca civica");
        person.click(d.btnApplica);
    });
    person.click(w.titAssociazione);
    ui.filesToOpen = {dir / "nuovo.jpg"};
    person.click(w.imgLogo);
    // The folder and Logo.jpg are both made read-only, so the settings file cannot be created and
    // the logo cannot be replaced.
    makeReadOnly(dir.path());
    makeReadOnly(dir / "Logo.jpg");
    person.click(w.imgEsci);
    EXPECT_FALSE(w.visible());
    EXPECT_TRUE(app.frmAvvio.visible());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.lastMessage().kind, Shown::Warning);
    EXPECT_EQ(ui.lastText(), kArchivio);
    EXPECT_FALSE(std::filesystem::exists(ini));
    EXPECT_EQ(readBytes(dir / "Logo.jpg"), "IMG:stemma");
    // After the failed save the window's logo shows the default picture, not the one chosen.
    EXPECT_EQ(tagOf(w.imgLogo.image), "tessera_logo");
}

// A read-only settings file is read as usual, and each write attempt is said once. A folder in the
// file's place is said at each reading and gives empty texts and offsets of 0.
TEST_F(CardWindow, ASettingsFileThatCannotBeReadOrWrittenIsSaidAndKeptAsItIs) {
    // A read-only file: everything reads, nothing is written, each failed write is said once.
    writeBytes(ini, "[Dati Ente]\r\nDenominazione=Biblioteca civica\r\n[Margini Stampa]\r\nSuperiore=4\r\n");
    const std::string before = readBytes(ini);
    makeReadOnly(ini);
    open();
    EXPECT_EQ(w.titAssociazione.text, "Biblioteca civica");
    EXPECT_TRUE(ui.messages.empty());
    printWindow([&](TfrmStampaTessera& d) {
        EXPECT_EQ(d.txtTop.text, "4");
        person.click(d.btnTopPlus);
        // The failed Applica warns but keeps the print window open, so printing can still go on.
        person.click(d.btnApplicaTop);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.lastMessage().kind, Shown::Warning);
        EXPECT_EQ(ui.lastText(), kArchivio);
        EXPECT_TRUE(d.visible());
        person.click(d.btnStampa);
    });
    ASSERT_EQ(ui.printed.size(), 1u);
    // The printed top is the value on screen, 4 + 1 = 5, though it could not be stored.
    EXPECT_EQ(ui.printed[0].page.margins.top, 5);
    // The texts did not change: closing does not try to write them.
    person.click(w.imgEsci);
    // Closing with the texts unchanged does not try to write, so no second message appears.
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_FALSE(w.visible());
    EXPECT_TRUE(app.frmAvvio.visible());
    EXPECT_EQ(readBytes(ini), before);

    // Something that cannot be read in its place: no library data, offsets 0, said each time.
    std::filesystem::remove(ini);
    // A folder under the file's name makes every read fail.
    std::filesystem::create_directory(ini);
    ui.messages.clear();
    open();
    EXPECT_EQ(library(), (std::vector<std::string>{"", "", "", ""}));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.lastMessage().kind, Shown::Warning);
    EXPECT_EQ(ui.lastText(), kArchivio);
    printWindow([&](TfrmStampaTessera& d) {
        EXPECT_EQ(d.txtTop.text, "0");
        EXPECT_EQ(d.txtLeft.text, "0");
        person.click(d.btnAnnulla);
    });
    // Opening the print window reads the offsets again and says the failure a second time.
    EXPECT_EQ(ui.messages.size(), 2u);
    EXPECT_TRUE(std::filesystem::is_directory(ini));
}

// The print window shows the stored offsets read-only. The printed report places the card by them
// and takes every text and picture from the card window.
TEST_F(CardWindow, PrintingPlacesTheCardByTheOffsetsOnScreenAndFillsItFromTheWindow) {
    // Negative offsets and brackets in the name must pass through unchanged.
    writeBytes(ini, "[Margini Stampa]\r\nSuperiore=-3\r\nSinistro=5\r\n[Dati Ente]\r\n"
                    "Denominazione=Biblioteca [civica]\r\nSottotitolo 1=Via Roma 1\r\n"
                    "Sottotitolo 2=Tel. 035 123456\r\nAnnotazioni=Tessera personale\r\n");
    const std::string before = readBytes(ini);
    TTesserato u = user("Rossi Mario", "A-1", "31/12/2023");
    u.Carica = "Socio";
    storeUsers(dir.path(), {u});
    writeBytes(dir / "1.jpg", "IMG:rossi");
    writeBytes(dir / "Logo.jpg", "IMG:stemma");
    open();
    person.click(w.cmdPrimo);

    printWindow([&](TfrmStampaTessera& d) {
        EXPECT_EQ(d.caption, " Stampa tessera biblioteca");
        EXPECT_EQ(d.txtTop.text, "-3");
        EXPECT_EQ(d.txtLeft.text, "5");
        // Read-only boxes: the offsets change only by the plus and minus buttons.
        EXPECT_TRUE(d.txtTop.readOnly);
        EXPECT_TRUE(d.txtLeft.readOnly);
        EXPECT_FALSE(d.lblAttendere.visible);
        // The wait label shows on mouse-down, before the click's work, and hides again when
        // printing ends.
        person.mouseDown(d.btnStampa);
        EXPECT_TRUE(d.lblAttendere.visible);
        EXPECT_EQ(d.lblAttendere.text, "Elaborazione in corso. Attendere...");
        person.click(d.btnStampa);
        EXPECT_FALSE(d.lblAttendere.visible);
        EXPECT_FALSE(d.visible());
    });
    ASSERT_EQ(ui.printed.size(), 1u);
    Report r = ui.printed[0];
    EXPECT_EQ(r.name, "Tesserino");
    EXPECT_EQ(r.page.orientation, Orientation::Portrait);
    // Left 5 and top -3 come from Sinistro and Superiore.
    EXPECT_EQ(r.page.margins, (Margins{5, -3, 0, 0}));
    // The card's corner, from the paper's corner.
    const ReportObject& sfondo = *r.find("shpSfondo");
    // The margin plus the background shape's own position, in mm. Left gives 5 + 10 = 15 and top
    // -3 + 10 = 7, so the shape lies 10 mm from the page corner in each direction before the
    // offsets.
    EXPECT_NEAR(r.page.margins.left + units::toMm(sfondo.left), 15, 1e-9);
    EXPECT_NEAR(r.page.margins.top + units::toMm(sfondo.top), 7, 1e-9);
    const std::pair<const char*, const char*> texts[] = {{"txtAssociazione", "Biblioteca [civica]"},
                                                         {"txtSottotitolo01", "Via Roma 1"},
                                                         {"txtSottotitolo02", "Tel. 035 123456"},
                                                         {"txtAnnotazioni", "Tessera personale"},
                                                         {"txtTesserato", "Rossi Mario"},
                                                         {"txtCarica", "Socio"},
                                                         {"txtNumTessera", "A-1"},
                                                         {"txtDataRil", "01/01/2022"},
                                                         {"txtDataScade", "31/12/2023"},
                                                         {"titDataRil", "Data rilascio:"},
                                                         {"titDataScade", "Data scadenza:"}};
    for (const auto& [object, text] : texts)
        EXPECT_EQ(r.at(object).text(), text) << object;
    EXPECT_EQ(tagOf(r.at("imgFoto").image), "rossi");
    EXPECT_EQ(tagOf(r.at("imgLogo").image), "stemma");
    EXPECT_EQ(readBytes(ini), before) << "printing stores nothing";

    // A cancelled print dialog prints nothing and the window closes all the same.
    ui.printDialogAccepts = false;
    // With ui.printDialogAccepts false, the print window still closes but nothing reaches
    // ui.printed.
    printWindow([&](TfrmStampaTessera& d) {
        person.click(d.btnStampa);
        EXPECT_FALSE(d.visible());
    });
    // Still only the first printout.
    EXPECT_EQ(ui.printed.size(), 1u);
}

TEST_F(CardWindow, PrintingWithNoUserShowsTheDesignTextsAndTheBlankFace) {
    open();
    printWindow([&](TfrmStampaTessera& d) {
        EXPECT_EQ(d.txtTop.text, "0");
        EXPECT_EQ(d.txtLeft.text, "0");
        person.click(d.btnStampa);
    });
    ASSERT_EQ(ui.printed.size(), 1u);
    Report r = ui.printed[0];
    // No settings file gives zero offsets.
    EXPECT_EQ(r.page.margins, (Margins{0, 0, 0, 0}));
    EXPECT_EQ(r.at("txtTesserato").text(), "Cognome e nome");
    EXPECT_EQ(r.at("txtCarica").text(), "Informazioni aggiuntive");
    EXPECT_EQ(r.at("txtNumTessera").text(), "Tessera n.");
    EXPECT_EQ(r.at("txtDataRil").text(), "GG/MM/AAAA");
    EXPECT_EQ(r.at("txtDataScade").text(), "GG/MM/AAAA");
    // No stored library name prints as empty, not as the design text.
    EXPECT_EQ(r.at("txtAssociazione").text(), "");
    EXPECT_EQ(tagOf(r.at("imgFoto").image), "foto_bianco");
    EXPECT_EQ(tagOf(r.at("imgLogo").image), "tessera_logo");
    EXPECT_FALSE(std::filesystem::exists(ini)) << "with no settings file, printing writes none";
}

// Each plus or minus moves an offset by 1 mm. Only an offset's own Applica writes its key, and
// printing uses the values on screen whether applied or not.
TEST_F(CardWindow, OffsetsMoveByOneMillimetreAndAreStoredOnlyByTheirOwnApplica) {
    writeBytes(ini, "[Margini Stampa]\r\nSuperiore=2\r\nSinistro=-1\r\n");
    const std::string before = readBytes(ini);
    open();
    printWindow([&](TfrmStampaTessera& d) {
        // Three presses take the top from 2 to 5. Cancelling then stores nothing.
        for (int i = 0; i < 3; ++i)
            person.click(d.btnTopPlus);
        EXPECT_EQ(d.txtTop.text, "5");
        person.click(d.btnAnnulla);
        EXPECT_FALSE(d.visible());
    });
    EXPECT_EQ(readBytes(ini), before);
    EXPECT_TRUE(ui.printed.empty());

    printWindow([&](TfrmStampaTessera& d) {
        EXPECT_EQ(d.txtTop.text, "2") << "the saved value comes back";
        for (int i = 0; i < 3; ++i)
            person.click(d.btnTopMinus);
        person.click(d.btnLeftMinus);
        person.click(d.btnLeftMinus);
        // Top is 2 - 3 = -1, and left is -1 - 2 = -3.
        EXPECT_EQ(d.txtTop.text, "-1");
        EXPECT_EQ(d.txtLeft.text, "-3");
        person.click(d.btnApplicaTop);
        EXPECT_EQ(iniValue("Margini Stampa", "Superiore"), "-1");
        // Applying the top leaves the left key at its stored -1.
        EXPECT_EQ(iniValue("Margini Stampa", "Sinistro"), "-1") << "each Applica writes its own key";
        person.click(d.btnLeftPlus);
        person.click(d.btnApplicaLeft);
        // Left on screen is -3 + 1 = -2, and that value is stored.
        EXPECT_EQ(iniValue("Margini Stampa", "Sinistro"), "-2");
        // One more press gives -1 on screen, which is not applied.
        person.click(d.btnLeftPlus);
        person.click(d.btnStampa);
    });
    ASSERT_EQ(ui.printed.size(), 1u);
    EXPECT_EQ(ui.printed[0].page.margins, (Margins{-1, -1, 0, 0}))
        << "the screen's values print, applied or not";
    EXPECT_EQ(iniValue("Margini Stampa", "Sinistro"), "-2");

    // With no settings file both offsets are 0 and the file appears only with an Applica.
    std::filesystem::remove(ini);
    // Without a file both offsets are 0, and a cancelled print window creates nothing.
    printWindow([&](TfrmStampaTessera& d) {
        EXPECT_EQ(d.txtTop.text, "0");
        EXPECT_EQ(d.txtLeft.text, "0");
        person.click(d.btnLeftPlus);
        person.click(d.btnAnnulla);
    });
    EXPECT_FALSE(std::filesystem::exists(ini));
    printWindow([&](TfrmStampaTessera& d) {
        person.click(d.btnLeftPlus);
        person.click(d.btnApplicaLeft);
        person.click(d.btnAnnulla);
    });
    // The file is created holding only that section and key: 0 + 1 = 1.
    EXPECT_EQ(readBytes(ini), "[Margini Stampa]\r\nSinistro=1\r\n");
}

// A stored offset that is not a whole number used to stop "+", "-" and "Stampa" with a conversion
// error: it now reads as 0, and the file keeps it until an "Applica" replaces it.
TEST_F(CardWindow, AnOffsetThatIsNotAWholeNumberReadsAsZero) {
    // Stored texts and what the boxes show. A decimal, units, a hex form, a space after the sign,
    // an empty value and a number beyond int's range all read as 0. Spaces around the number, a
    // plus sign and a leading zero are accepted, and int's largest value is kept.
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {
        {"abc", "0"},
        {"2,5", "0"},
        {"1.5", "0"},
        {"3mm", "0"},
        {"- 3", "0"},
        {"0x10", "0"},
        {"", "0"},
        {"99999999999", "0"},
        {" +4 ", "4"},
        {"-07", "-7"},
        {"2147483647", "2147483647"},
    };
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Both keys get the same text, so one case checks both readings.
        writeBytes(ini, std::string("[Margini Stampa]\r\nSuperiore=") + c.stored +
                            "\r\nSinistro=" + c.stored + "\r\n");
        const std::string before = readBytes(ini);
        ui.printed.clear();
        printWindow([&](TfrmStampaTessera& d) {
            EXPECT_EQ(d.txtTop.text, c.shown);
            EXPECT_EQ(d.txtLeft.text, c.shown);
            person.click(d.btnTopPlus);
            person.click(d.btnLeftMinus);
            person.click(d.btnStampa);
        });
        EXPECT_TRUE(ui.messages.empty());
        // Pressing the buttons and printing write nothing, so a value read as 0 stays in the file
        // as stored.
        EXPECT_EQ(readBytes(ini), before);
        ASSERT_EQ(ui.printed.size(), 1u);
        const double shown = std::stod(c.shown);
        // At the top of the range "+" stays where it is.
        EXPECT_EQ(ui.printed[0].page.margins.top, shown == 2147483647 ? shown : shown + 1);
        // Minus never leaves int's range for these cases: 2147483647 gives 2147483646, and -7
        // gives -8.
        EXPECT_EQ(ui.printed[0].page.margins.left, shown - 1);
    }

    // Applying the top writes 0 over "2,5", while the unapplied left key keeps its "x".
    writeBytes(ini, "[Margini Stampa]\r\nSuperiore=2,5\r\nSinistro=x\r\n");
    printWindow([&](TfrmStampaTessera& d) {
        person.click(d.btnApplicaTop);
        person.click(d.btnAnnulla);
    });
    EXPECT_EQ(readBytes(ini), "[Margini Stampa]\r\nSuperiore=0\r\nSinistro=x\r\n");
}

// The preview shows the card's report without the stored offsets. Its print button records a
// preview, not a printout, and cancelling records nothing.
TEST_F(CardWindow, ThePreviewShowsTheCardAtItsDesignedPlace) {
    writeBytes(ini, "[Margini Stampa]\r\nSuperiore=4\r\nSinistro=6\r\n");
    storeUsers(dir.path(), {user("Rossi Mario", "A-1")});
    open();
    person.click(w.cmdUltimo);
    ui.onDialog<TfrmAnteprimaTessera>([&](TfrmAnteprimaTessera& d) {
        EXPECT_EQ(d.caption, " Anteprima di stampa");
        EXPECT_FALSE(d.lblAttendere.visible);
        person.mouseDown(d.btnStampa);
        EXPECT_TRUE(d.lblAttendere.visible);
        EXPECT_EQ(d.lblAttendere.text, "Elaborazione in corso. Attendere...");
        person.click(d.btnStampa);
        EXPECT_FALSE(d.visible());
    });
    person.click(w.cmdAnteprima);
    ASSERT_EQ(ui.previewed.size(), 1u);
    EXPECT_TRUE(ui.printed.empty());
    Report r = ui.previewed[0];
    EXPECT_EQ(r.name, "Tesserino");
    EXPECT_EQ(r.page.orientation, Orientation::Portrait);
    // Margins are 0 although the file holds Superiore=4 and Sinistro=6.
    EXPECT_EQ(r.page.margins, (Margins{0, 0, 0, 0}));
    EXPECT_EQ(r.at("txtTesserato").text(), "Rossi Mario");
    // No 1.jpg exists, so the blank photo is shown.
    EXPECT_EQ(tagOf(r.at("imgFoto").image), "foto_bianco");

    ui.onDialog<TfrmAnteprimaTessera>([&](TfrmAnteprimaTessera& d) { person.click(d.btnAnnulla); });
    person.click(w.cmdAnteprima);
    EXPECT_EQ(ui.previewed.size(), 1u);
    // Both showings of the preview dialog are counted, the cancelled one included.
    EXPECT_EQ(ui.dialogsShown, (std::vector<std::string>{"TfrmAnteprimaTessera", "TfrmAnteprimaTessera"}));
}

// The barcode is off by default and the file stays as it was. Ticking it in either window appends
// its own section, and a card with no user prints no bar even when ticked.
TEST_F(CardWindow, TheBarcodeIsOffUntilTickedThenRememberedInASectionOfItsOwn) {
    storeUsers(dir.path(), {user("Rossi Mario", "2021-001", "14/01/2027")});
    const std::string older =
        "[Dati Ente]\r\nDenominazione=Biblioteca civica\r\n[Margini Stampa]\r\nSuperiore=4\r\n";
    writeBytes(ini, older);
    open();
    person.click(w.cmdPrimo);
    // Off: the card prints as it always did.
    printWindow([&](TfrmStampaTessera& d) {
        EXPECT_EQ(d.chkCodiceBarre.text, "Stampa il codice a barre");
        EXPECT_FALSE(d.chkCodiceBarre.checked);
        person.click(d.btnStampa);
    });
    ASSERT_EQ(ui.printed.size(), 1u);
    // Off, the report has no barcode object at all.
    EXPECT_EQ(ui.printed[0].find("barNumTessera"), nullptr);
    EXPECT_EQ(readBytes(ini), older);

    // Ticked in the print window: the file gains its own section, every older line as it was.
    printWindow([&](TfrmStampaTessera& d) {
        // Toggling and printing both prints the bar and stores the choice.
        person.toggle(d.chkCodiceBarre);
        person.click(d.btnStampa);
    });
    ASSERT_EQ(ui.printed.size(), 2u);
    const ReportObject* bar = ui.printed[1].find("barNumTessera");
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->symbol);
    EXPECT_EQ(bar->symbol->text, "2021-001");
    // The new section is appended after every older line, which stays byte for byte.
    EXPECT_EQ(readBytes(ini), older + "[Codice a barre]\r\nTessera=1\r\n");

    // The preview remembers it too; cleared there, the print window shows it cleared.
    ui.onDialog<TfrmAnteprimaTessera>([&](TfrmAnteprimaTessera& d) {
        // The preview opens with the choice the print window stored.
        EXPECT_TRUE(d.chkCodiceBarre.checked);
        person.click(d.btnStampa);
    });
    person.click(w.cmdAnteprima);
    ASSERT_EQ(ui.previewed.size(), 1u);
    EXPECT_NE(ui.previewed[0].find("barNumTessera"), nullptr);
    ui.onDialog<TfrmAnteprimaTessera>([&](TfrmAnteprimaTessera& d) {
        // Cleared in the preview and then cancelled, the choice is still stored as 0, as the print
        // window and the file show.
        person.toggle(d.chkCodiceBarre);
        person.click(d.btnAnnulla);
    });
    person.click(w.cmdAnteprima);
    printWindow([&](TfrmStampaTessera& d) {
        EXPECT_FALSE(d.chkCodiceBarre.checked);
        person.click(d.btnAnnulla);
    });
    EXPECT_EQ(readBytes(ini), older + "[Codice a barre]\r\nTessera=0\r\n");

    // With no user shown there is no number to print.
    person.click(w.cmdNuovo);
    // After cmdNuovo there is no card number, so ticking prints no bar and gives no message.
    printWindow([&](TfrmStampaTessera& d) {
        person.toggle(d.chkCodiceBarre);
        person.click(d.btnStampa);
    });
    ASSERT_EQ(ui.printed.size(), 3u);
    EXPECT_EQ(ui.printed[2].find("barNumTessera"), nullptr);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(CardWindow, ACardNumberTooLongForABarcodeIsSaidAndTheCardStillPrints) {
    // A 24-letter card number, too long for the barcode.
    storeUsers(dir.path(), {user("Rossi Mario", "ABCDEFGHIJKLMNOPQRSTUVWX", "14/01/2027")});
    writeBytes(ini, "[Codice a barre]\r\nTessera=1\r\n");
    open();
    person.click(w.cmdPrimo);
    printWindow([&](TfrmStampaTessera& d) { person.click(d.btnStampa); });
    ASSERT_EQ(ui.printed.size(), 1u);
    // The card prints without the barcode object.
    EXPECT_EQ(ui.printed[0].find("barNumTessera"), nullptr);
    ASSERT_EQ(ui.messages.size(), 1u);
    // One message, the text cards::kCodiceTroppoLungo, says the number is too long.
    EXPECT_EQ(ui.lastText(), cards::kCodiceTroppoLungo);
}
