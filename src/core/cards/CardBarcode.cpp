// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/cards/CardBarcode.h"

#include "core/Application.h"
#include "core/forms/Messages.h"
#include "core/reports/Layouts.h"
#include "core/storage/RecordFile.h"
#include "core/storage/SideFiles.h"
#include "core/text/Text.h"

namespace quaderna::cards {

namespace {
constexpr const char* kKey = "Tessera";
}

bool barcodeWanted(Application& app) {
    try {
        // Only the exact stored text "1" turns the box on; any other value reads as off.
        return sidefiles::readSetting(app.dataDir(), sidefiles::kCodiceBarre, kKey) == "1";
    } catch (const IoError&) {
        return false;
    }
}

void rememberBarcode(Application& app, Form& window, const CheckBox& box) {
    try {
        // The backup comes before the write: if it throws IoError, the setting is left unchanged
        // and the window shows a warning instead.
        app.backupBefore(window, sidefiles::cardSettingsFile(app.dataDir()));
        sidefiles::writeSetting(app.dataDir(), sidefiles::kCodiceBarre, kKey, box.checked ? "1" : "0");
    } catch (const IoError&) {
        window.ui().messageBox(msg::ArchivioNonAccessibile, MsgKind::Warning);
    }
}

void addBarcodeIfWanted(Application& app, Form& window, const CheckBox& box, Report& card) {
    const TfrmTessera& shown = app.frmTessera;
    // A blank lblPosizione on the card window is taken as no user shown, and the card prints
    // without a barcode and without a message.
    if (!box.checked || text::trim(shown.lblPosizione.text).empty())
        return;
    const std::string number = text::trim(shown.txtNumTessera.text);
    if (number.empty())
        return;
    // A refusal is reported with one message whatever the cause: the text does not fit Code 128,
    // or the bars would be too thin. The card still prints.
    if (!reports::addCardBarcode(card, number))
        window.ui().messageBox(kCodiceTroppoLungo, MsgKind::Information);
}

} // namespace quaderna::cards
