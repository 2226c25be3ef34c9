#pragma once
// Writing the e-invoice of a printed invoice or credit note from the command line, for
// scripts and batch use; no window opens and no login is asked (like the report mode):
//
//   kalvento --erechnung xrechnung --nummer 17 --jahr 2026 --datei 2026-17.xml
//            [--verzeichnis DIR]
//
// "zugferd" names the PDF with the CII embedded.

#include <QStringList>
#include <optional>

namespace kalvento::einvoice {

// nullopt when the arguments hold no "--erechnung"; otherwise writes the file and returns
// the exit code of the report command line: 0 done, 2 bad arguments, 4 no such invoice,
// 5 not made (what is missing goes to stderr in German), 6 the output failed.
std::optional<int> ERechnungKommandozeile(const QStringList& arguments);

// The usage text.
QString ERechnungKommandozeileHilfe();

} // namespace kalvento::einvoice
