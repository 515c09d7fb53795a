// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/cards/AnteprimaTessera.h"

#include "core/Application.h"
#include "core/cards/CardBarcode.h"
#include "core/reports/Layouts.h"

namespace quaderna {

// The box's value is stored at once, on each change, with a backup of the card settings file taken
// first, not when printing.
TfrmAnteprimaTessera::TfrmAnteprimaTessera(Application& app)
    : Form(app, "TfrmAnteprimaTessera", " Anteprima di stampa"), repTesserino(reports::tesserino()) {
    lblAttendere.visible = false;
    btnStampa.onMouseDown = [this] { btnStampaMouseDown(); };
    btnStampa.onClick = [this] { btnStampaClick(); };
    btnAnnulla.onClick = [this] { btnAnnullaClick(); };
    chkCodiceBarre.onChange = [this, &app] { cards::rememberBarcode(app, *this, chkCodiceBarre); };
}

void TfrmAnteprimaTessera::FormShow() {
    // The box is read again from the stored choice at every show; the print window reads the same
    // setting, so a change made there shows here too.
    chkCodiceBarre.checked = cards::barcodeWanted(app);
}

void TfrmAnteprimaTessera::btnStampaMouseDown() {
    lblAttendere.visible = true;
}

void TfrmAnteprimaTessera::btnStampaClick() {
    lblAttendere.visible = true;
    repTesserino.setOrientation(Orientation::Portrait);
    // Zero margins leave the card where tesserino() draws it, 10 mm from the sheet's top and left
    // edges.
    repTesserino.setMargins({0, 0, 0, 0});
    // The card is filled before the barcode is added; addBarcodeIfWanted reads the card window's
    // fields, not the report.
    app.frmTessera.fillCard(repTesserino);
    cards::addBarcodeIfWanted(app, *this, chkCodiceBarre, repTesserino);
    lblAttendere.visible = false;
    // Printing from the preview prints the card without offsets too.
    ui().preview(repTesserino);
    app.close(*this);
}

void TfrmAnteprimaTessera::btnAnnullaClick() {
    app.close(*this);
}

} // namespace quaderna
