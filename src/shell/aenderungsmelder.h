#pragma once
// The change notice: after a window stored or deleted a row it says which table changed,
// and windows that show rows of that table (in a list, a drop-down) refresh themselves.
// No window needs to know which other windows are open.
//
//     Aenderungsmelder::instanz().TabelleGeaendert(QStringLiteral("Zahlungsbedingungen"));
//     connect(&Aenderungsmelder::instanz(), &Aenderungsmelder::tabelleGeaendert, this,
//             [this](const QString& tabelle) { if (tabelle == "Anreden") AnredenNeuLaden(); });

#include <QObject>
#include <QString>

namespace kalvento::shell {

class Aenderungsmelder : public QObject {
    Q_OBJECT
public:
    static Aenderungsmelder& instanz();

    // Announces that rows of tabelle were added, changed or deleted.
    void TabelleGeaendert(const QString& tabelle) { emit tabelleGeaendert(tabelle); }

signals:
    void tabelleGeaendert(const QString& tabelle);

private:
    Aenderungsmelder() = default;
};

} // namespace kalvento::shell
