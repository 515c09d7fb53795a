// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The card number printed as a barcode on the card, asked for by the check box "Stampa il codice a
// barre" of the card print and preview windows and remembered in Tesserini.ini. Off by default:
// the card is then printed as it always was.

#include "core/forms/Form.h"
#include "core/reports/Report.h"

namespace quaderna::cards {

inline constexpr const char* kStampaCodice = "Stampa il codice a barre";
inline constexpr const char* kCodiceTroppoLungo =
    "Il numero di tessera non entra nello spazio libero della tessera come codice a barre leggibile: la "
    "tessera viene stampata senza codice a barre.";

// The remembered choice; off when it was never made or the file cannot be read.
bool barcodeWanted(Application& app);
// Called when the librarian ticks or clears the box: remembers the choice.
void rememberBarcode(Application& app, Form& window, const CheckBox& box);
// When the box is ticked and the card window shows a user, adds the barcode of the card number;
// says so when the number does not fit. Printing goes on either way.
void addBarcodeIfWanted(Application& app, Form& window, const CheckBox& box, Report& card);

} // namespace quaderna::cards
