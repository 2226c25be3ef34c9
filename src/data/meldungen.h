#pragma once
// The data layer cannot show windows; the few shared operations that must tell the user
// something (an unknown number range, an invalid query argument) go through this sink, and
// so do the layers below the shell that must ask (the report preview's save dialog and its
// question before overwriting). The shell installs its message module here; the default
// writes to stderr, answers a question with its default button and chooses no file.

#include <QString>

namespace kalvento::data {

enum class MeldungsSymbol { Information, Warnung, Fehler };

class MeldungsZiel {
public:
    virtual ~MeldungsZiel() = default;
    virtual void melden(const QString& text, const QString& titel, MeldungsSymbol symbol) = 0;
    // A Yes/No question; true means "Ja". neinVorbelegt makes "Nein" the default button.
    virtual bool fragen(const QString& text, const QString& titel, bool neinVorbelegt);
    // A save-file dialog; "" when the user cancels.
    virtual QString dateiSpeichern(const QString& titel, const QString& vorschlag,
                                   const QString& filter);
};

void SetzeMeldungsZiel(MeldungsZiel* ziel); // nullptr restores the default
void MeldungZeigen(const QString& text, MeldungsSymbol symbol,
                   const QString& titel = QString()); // empty title: the program title
bool FrageStellen(const QString& text, bool neinVorbelegt = false,
                  const QString& titel = QString());
QString SpeicherdateiWaehlen(const QString& titel, const QString& vorschlag = QString(),
                             const QString& filter = QString());

} // namespace kalvento::data
