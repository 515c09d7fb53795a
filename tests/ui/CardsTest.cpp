// SPDX-License-Identifier: GPL-3.0-or-later
// The card windows on screen: the card window with its hints, the library data dialog, and the
// card printed through the print window into a PDF file whose page is read back as a picture.

#include "Barcodes.h"
#include "UiSupport.h"
#include "core/storage/Ini.h"
#include "support/TempDir.h"
#include "support/Users.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace quaderna;
using namespace quaderna::testing;

namespace {

// Finds the widget by object name and clicks its centre; a missing name fails the test, and the
// ASSERT returns from this helper only.
void click(QWidget* root, const char* name) {
    auto* w = root->findChild<QWidget*>(QString::fromLatin1(name));
    ASSERT_NE(w, nullptr) << name;
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
}

QString labelText(QWidget* root, const char* name) {
    auto* l = root->findChild<QLabel*>(QString::fromLatin1(name));
    // A missing label yields a placeholder naming it, so the failure message shows which label was
    // absent.
    return l ? l->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

// Waits up to 60 s; on a timeout or a non-zero exit it returns a bracketed message with stderr
// instead of output, so the callers' contains checks fail showing the error.
QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>")
            .arg(program, QString::fromLocal8Bit(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The printed page as a grey picture at 10 pixels a millimetre.
QImage pageOf(const TempDir& dir, const QString& pdf) {
    // 254 dpi divided by 25.4 mm per inch gives the 10 pixels a millimetre; -singlefile makes
    // pdftoppm write exactly out + ".png".
    const QString out = QString::fromStdString((dir / "pagina").string());
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("254"), QStringLiteral("-gray"),
                                     QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, out});
    return QImage(out + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
}

// Where anything is printed on the page, in millimetres: left, top, right, bottom.
QRectF inkOf(const QImage& page) {
    // Bounds start inverted so the first dark pixel sets them all; on a page with no ink, right
    // stays -1 and left stays the width.
    int left = page.width(), top = page.height(), right = -1, bottom = -1;
    for (int y = 0; y < page.height(); ++y) {
        const auto* line = page.constScanLine(y);
        for (int x = 0; x < page.width(); ++x)
            if (line[x] < 200) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    }
    // The +1 gives the last pixel its own width: a single dark pixel at x = 150 spans 15.0 to 15.1
    // mm.
    return QRectF(QPointF(left / 10.0, top / 10.0), QPointF((right + 1) / 10.0, (bottom + 1) / 10.0));
}

// A portrait for the first user, saved where the windows look for it.
void portrait(const std::filesystem::path& file) {
    // A flat background with an ellipse gives the photo and logo visible content; the "JPG"
    // argument picks the format, quality 90.
    QImage img(300, 400, QImage::Format_RGB32);
    img.fill(QColor(0x5B, 0x93, 0xC7));
    QPainter p(&img);
    p.setBrush(QColor(0xE8, 0xC0, 0x9A));
    p.drawEllipse(QRect(85, 95, 130, 160));
    p.end();
    img.save(QString::fromStdString(file.string()), "JPG", 90);
}

} // namespace

class CardWindows : public ::testing::Test {
protected:
    void SetUp() override {
        // The one stored user, with an expiry date the print test looks for on the page.
        TTesserato u = user("Rossi Mario", "2021-001", "14/01/2027");
        u.Carica = "Socio ordinario";
        storeUsers(dir.path(), {u});
        // 1.jpg is the photo file for the first user; Logo.jpg below is the library logo.
        portrait(dir / "1.jpg");
        portrait(dir / "Logo.jpg");
        // Top offset -3 and left offset 5 are the values the print test expects to see and to move
        // the card by; the library name and first subtitle fill the card's header.
        writeBytes(dir / "Tesserini.ini", "[Margini Stampa]\r\nSuperiore=-3\r\nSinistro=5\r\n[Dati Ente]\r\n"
                                          "Denominazione=Biblioteca civica\r\nSottotitolo 1=Via Roma 1\r\n");
        program.start();
        // Every message is recorded and answered with OK, so none waits for a user; tests then
        // expect the list to be empty.
        program.platform.messageHook = [this](const QString& text, MsgKind, bool) {
            messages << text;
            return MsgButton::OK;
        };
        // Shows the start window and hides the password window, so the tests begin at the start
        // window.
        program.platform.dispatch([&] {
            app.show(app.frmAvvio);
            app.hide(app.frmPassword);
        });
        // The start window's button opens the card window, whose view the tests then use.
        click(program.platform.viewOf(app.frmAvvio), "btnTessere");
        view = program.platform.viewOf(app.frmTessera);
    }

    // Declared before program because members are built in declaration order and program is built
    // from dir.path().
    TempDir dir;
    ui::Program program{dir.path()};
    Application& app = program.app;
    QStringList messages;
    ui::FormView* view = nullptr;
};

TEST_F(CardWindows, TheCardWindowOpensWithItsIdleSentenceAndShowsAHintForEachCommand) {
    ASSERT_TRUE(view && view->isVisible());
    EXPECT_FALSE(program.platform.viewOf(app.frmAvvio)->isVisible());
    // The expected title keeps its leading space.
    EXPECT_EQ(view->windowTitle(), QStringLiteral(" Quaderna 3.0 - Stampa Tessere"));
    auto* status = view->findChild<QLabel*>("panInfo");
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->text(), QStringLiteral("Pronto per stampare una nuova tessera..."));
    EXPECT_EQ(labelText(view, "titAssociazione"), QStringLiteral("Biblioteca civica"));
    // The ini file has no second subtitle, so that label is empty.
    EXPECT_EQ(labelText(view, "titSottotitolo02"), QString());
    // A band with no text yet says faintly what a click on it does; the card itself stays empty.
    auto* note = view->findChild<QLabel*>("titAnnotazioni");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text(), QStringLiteral("Fare clic per inserire i dati della biblioteca."));
    // While the model text is empty the label shows the hint in a colour other than white and in
    // italics, yet the model's own text stays empty.
    EXPECT_NE(note->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_TRUE(note->font().italic());
    EXPECT_EQ(app.frmTessera.titAnnotazioni.text, "");
    // Setting the model's text inside dispatch updates the label: the real text in white, upright.
    program.platform.dispatch([&] { app.frmTessera.titAnnotazioni.text = "Valida per il prestito"; });
    EXPECT_EQ(note->text(), QStringLiteral("Valida per il prestito"));
    EXPECT_EQ(note->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_FALSE(note->font().italic());
    program.platform.dispatch([&] { app.frmTessera.titAnnotazioni.text.clear(); });
    EXPECT_TRUE(note->font().italic());
    // Empty card fields show placeholders for the expected format.
    EXPECT_EQ(labelText(view, "txtTesserato"), QStringLiteral("Cognome e nome"));
    EXPECT_EQ(labelText(view, "txtDataScade"), QStringLiteral("GG/MM/AAAA"));

    // Sends an Enter event straight to the widget, without moving the mouse.
    const auto hover = [](QWidget* w) {
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(w, &enter);
    };
    const std::pair<const char*, const char*> hints[] = {
        {"cmdNuovo", "Predispone la schermata per la visualizzazione di una nuova scheda."},
        {"cmdTrova", "Trova una scheda in archivio."},
        {"cmdAnteprima", "Visualizza l'anteprima di stampa della tessera corrente."},
        {"cmdStampa", "Stampa la tessera corrente."},
        {"cmdPrimo", "Visualizza la prima scheda in archivio."},
        {"cmdIndietro", "Visualizza la scheda precedente in archivio."},
        {"cmdAvanti", "Visualizza la scheda successiva in archivio."},
        {"cmdUltimo", "Visualizza l'ultima scheda in archivio."},
        {"imgGuida", "Visualizza la pagina della guida sensibile al contesto."},
        {"imgEsci", "Esci da questa schermata di lavoro."},
        {"imgLogo", "Fare clic per caricare il logo della biblioteca."},
        {"titAssociazione", "Fare clic per inserire i dati della biblioteca."},
        {"titSottotitolo01", "Fare clic per inserire i dati della biblioteca."},
        {"titSottotitolo02", "Fare clic per inserire i dati della biblioteca."},
        {"titAnnotazioni", "Fare clic per inserire i dati della biblioteca."},
        {"btnCancFoto", "Cancella la foto corrente."},
        {"btnCancLogo", "Cancella il logo corrente."},
    };
    // Each command must be visible, and entering it puts its own sentence on the status line.
    for (const auto& [name, hint] : hints) {
        auto* w = view->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(w, nullptr) << name;
        EXPECT_TRUE(w->isVisible()) << name;
        hover(w);
        EXPECT_EQ(status->text(), QString::fromUtf8(hint)) << name;
    }
    for (const char* background :
         {"panContenitore", "shpSfondo", "shpHeader", "imgFoto", "backgroundGradient"}) {
        // A hint is set first, so an empty status afterwards proves the background cleared it.
        hover(view->findChild<QWidget*>("cmdStampa"));
        hover(view->findChild<QWidget*>(QString::fromLatin1(background)));
        EXPECT_EQ(status->text(), QString()) << background;
    }
    // The hints fit their line.
    EXPECT_LE(status->fontMetrics().horizontalAdvance(
                  QStringLiteral("Predispone la schermata per la visualizzazione di una nuova scheda.")),
              status->width() - 16);

    // Opened again, it starts from its idle sentence.
    click(view, "imgEsci");
    // Leaving hides the window; reopening it from the start window's picture must reset the status
    // line.
    EXPECT_FALSE(view->isVisible());
    click(program.platform.viewOf(app.frmAvvio), "imgTessere");
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(status->text(), QStringLiteral("Pronto per stampare una nuova tessera..."));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(CardWindows, TheLibraryDataAreEditedOnTheCardAndKeptOnLeaving) {
    // Kept to compare after leaving, to show the logo file is not rewritten.
    const std::string logo = readBytes(dir / "Logo.jpg");
    click(view, "cmdPrimo");
    EXPECT_EQ(labelText(view, "txtTesserato"), QStringLiteral("Rossi Mario"));
    EXPECT_EQ(labelText(view, "txtNumTessera"), QStringLiteral("2021-001"));
    // cmdPrimo shows the first stored user, at position 1.
    EXPECT_EQ(labelText(view, "lblPosizione"), QStringLiteral("1"));

    QString title;
    // The handler for the library data dialog is set up before the click on the subtitle band that
    // opens it.
    whenModal([&](QWidget* w) {
        title = w->windowTitle();
        auto* first = w->findChild<QLineEdit*>("txtAssociazione");
        EXPECT_EQ(first->text(), QStringLiteral("Biblioteca civica"));
        EXPECT_TRUE(first->hasFocus());
        EXPECT_TRUE(w->findChild<QWidget*>("effAssociazione")->isVisible());
        // Return moves the focus to the next field and moves the visible marker with it.
        QTest::keyClick(first, Qt::Key_Return);
        auto* second = w->findChild<QLineEdit*>("txtSottotitolo01");
        EXPECT_TRUE(second->hasFocus());
        EXPECT_TRUE(w->findChild<QWidget*>("effSottotitolo01")->isVisible());
        EXPECT_FALSE(w->findChild<QWidget*>("effAssociazione")->isVisible());
        QTest::keyClick(second, Qt::Key_Return);
        auto* third = w->findChild<QLineEdit*>("txtSottotitolo02");
        QTest::keyClicks(third, "Tel. 035 123456");
        w->findChild<QPushButton*>("btnApplica")->click();
    });
    // A click on a header band opens the library data dialog.
    click(view, "titSottotitolo02");
    EXPECT_EQ(title, QStringLiteral(" Dati biblioteca"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(labelText(view, "titSottotitolo02"), QStringLiteral("Tel. 035 123456"));

    click(view, "imgEsci");
    EXPECT_TRUE(program.platform.viewOf(app.frmAvvio)->isVisible());
    // Leaving writes the new subtitle to the ini file under "Dati Ente", key "Sottotitolo 2".
    EXPECT_EQ(ini::readString(dir / "Tesserini.ini", "Dati Ente", "Sottotitolo 2"), "Tel. 035 123456");
    // The logo was not touched: its file is not encoded again.
    EXPECT_EQ(readBytes(dir / "Logo.jpg"), logo);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(CardWindows, OffsetsMinusThreeAndFivePrintTheCardCornerAtSevenAndFifteenMillimetres) {
    click(view, "cmdPrimo");
    const QString pdf = QString::fromStdString((dir / "tessera.pdf").string());
    int dialogs = 0;
    // Stands in for the print dialog: it checks that the printer is set to A4 portrait, sends the
    // output to a PDF file and returns true so printing goes on.
    program.platform.printDialogHook = [&](QPrinter& printer) {
        ++dialogs;
        EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
        EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A4);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    };
    QString title, top, left;
    // The print window shows the ini offsets read-only and hides its waiting label until printing.
    whenModal([&](QWidget* w) {
        title = w->windowTitle();
        top = w->findChild<QLineEdit*>("txtTop")->text();
        left = w->findChild<QLineEdit*>("txtLeft")->text();
        EXPECT_TRUE(w->findChild<QLineEdit*>("txtTop")->isReadOnly());
        EXPECT_FALSE(w->findChild<QLabel*>("lblAttendere")->isVisible());
        w->findChild<QPushButton*>("btnStampa")->click();
    });
    click(view, "cmdStampa");
    EXPECT_EQ(title, QStringLiteral(" Stampa tessera biblioteca"));
    EXPECT_EQ(top, QStringLiteral("-3"));
    EXPECT_EQ(left, QStringLiteral("5"));
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // The card is all that prints: its outline's corner is 7 mm from the top and 15 mm from the
    // left edge of the sheet, and it is 86 × 54 mm.
    const QImage page = pageOf(dir, pdf);
    ASSERT_FALSE(page.isNull());
    // 210 × 297 mm at 10 pixels a millimetre.
    EXPECT_NEAR(page.width(), 2100, 1) << "A4 at 10 pixels a millimetre";
    EXPECT_NEAR(page.height(), 2970, 1);
    const QRectF ink = inkOf(page);
    // The layout's 10 mm corner moved 5 mm right and 3 mm up; 0.25 mm is 2.5 pixels of slack.
    EXPECT_NEAR(ink.left(), 15, 0.25);
    EXPECT_NEAR(ink.top(), 7, 0.25);
    // The ink is exactly the 86 × 54 mm outline, so nothing prints outside the card.
    EXPECT_NEAR(ink.width(), 86, 0.4);
    EXPECT_NEAR(ink.height(), 54, 0.4);

    // "-" makes pdftotext write to standard output, which run() returns; -layout keeps the page's
    // text arrangement.
    const QString text =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    for (const char* shown : {"Biblioteca civica", "Via Roma 1", "Rossi Mario", "Socio ordinario", "2021-001",
                              "Data rilascio:", "01/01/2022", "Data scadenza:", "14/01/2027"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << "\n" << text.toStdString();
    // pdffonts lists the fonts the PDF uses; the bold text must use LiberationSans-Bold and no
    // font may be Type 3.
    const QString fonts = run(QStringLiteral("pdffonts"), {pdf});
    EXPECT_TRUE(fonts.contains(QStringLiteral("LiberationSans-Bold"))) << fonts.toStdString();
    EXPECT_FALSE(fonts.contains(QStringLiteral("Type 3"))) << fonts.toStdString();
}

TEST_F(CardWindows, ThePreviewShowsOnePageAndPrintsItWithoutOffsets) {
    const QString pdf = QString::fromStdString((dir / "anteprima.pdf").string());
    program.platform.printDialogHook = [&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    };
    int pages = 0;
    // updatePreview runs before pageCount so the count comes from a rendered preview; triggering
    // actStampa goes on to the print dialog hook.
    program.platform.previewHook = [&](QDialog& window) {
        auto* preview = window.findChild<QPrintPreviewWidget*>();
        ASSERT_NE(preview, nullptr);
        preview->updatePreview();
        pages = preview->pageCount();
        window.findChild<QAction*>(QStringLiteral("actStampa"))->trigger();
    };
    QString title;
    whenModal([&](QWidget* w) {
        title = w->windowTitle();
        // The window titled for the preview has its own btnStampa, which opens the preview rather
        // than printing.
        w->findChild<QPushButton*>("btnStampa")->click();
    });
    click(view, "cmdAnteprima");
    EXPECT_EQ(title, QStringLiteral(" Anteprima di stampa"));
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    const QRectF ink = inkOf(pageOf(dir, pdf));
    // The corner is at the layout's 10 mm although the ini holds -3 and 5, so the preview prints
    // without offsets.
    EXPECT_NEAR(ink.left(), 10, 0.25);
    EXPECT_NEAR(ink.top(), 10, 0.25);
    // No record was shown, so the empty name prints its placeholder.
    EXPECT_TRUE(run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")})
                    .contains(QStringLiteral("Cognome e nome")));
}

TEST_F(CardWindows, TheCardNumberPrintsAsABarcodeThatReadsBackInTheCardsFreeStrip) {
    click(view, "cmdPrimo");
    const QString pdf = QString::fromStdString((dir / "codice.pdf").string());
    program.platform.printDialogHook = [&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    };
    whenModal([&](QWidget* w) {
        // The box starts unchecked and is clicked 8 pixels from its left, on its indicator rather
        // than its text.
        auto* box = w->findChild<QCheckBox*>("chkCodiceBarre");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QStringLiteral("Stampa il codice a barre"));
        EXPECT_FALSE(box->isChecked());
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, box->height() / 2));
        w->findChild<QPushButton*>("btnStampa")->click();
    });
    click(view, "cmdStampa");
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    // Ticking the box is saved in the ini file as Tessera=1 under "Codice a barre", with Windows
    // line ends.
    EXPECT_NE(readBytes(dir / "Tesserini.ini").find("[Codice a barre]\r\nTessera=1\r\n"), std::string::npos);

    ASSERT_TRUE(std::filesystem::exists(dir / "codice.pdf"));
    // A higher resolution than the 254 dpi page check, so the bars decode.
    const int dpi = 600;
    const QImage page = renderPage(pdf, 1, dpi, QString::fromStdString((dir / "codice").string()));
    ASSERT_FALSE(page.isNull());
    const auto codes = readCodes(page, dpi);
    // Exactly one Code 128 symbol, which rules out stray or duplicate codes.
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_EQ(codes[0].text, "2021-001");
    // Between the dates' boxes and the logo, below the number and above the footer band, moved
    // by the offsets (5 mm right, 3 mm up).
    const QRectF strip(QPointF(65 + 5, 37.3 - 3), QPointF(72.2 + 5, 57 - 3));
    // Half a millimetre of slack on each side allows for the pixel rounding of the bars found.
    EXPECT_TRUE(strip.adjusted(-0.5, -0.5, 0.5, 0.5).contains(codes[0].mm))
        << codes[0].mm.left() << " " << codes[0].mm.top() << " " << codes[0].mm.right() << " "
        << codes[0].mm.bottom();
}
