#pragma once
// The customer search "Suchen....": by name (exactly, or "ähnliche Namen": the text
// anywhere in the name) or by customer number. The customer found goes to the caller
// named in Aufruf ("Kunden", "Arbeitsbericht", "Rechnung") through its KundenEmpfaenger;
// "Weitersuchen" hands over the next customer found, after the last the first again.

#include "kindfenster.h"

#include <QList>
#include <QPair>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace kalvento::masterdata {

class frmSuchen : public shell::Kindfenster {
    Q_OBJECT
public:
    explicit frmSuchen(QWidget* parent = nullptr);

    void Aufruf(const QString& aufrufer) override;
    void Suchen();
    const QString& aufrufer() const { return m_aufrufer; }

    // The customers (number, name) that match; public so the matching can be tested
    // without a window. Throws DbError when the query fails.
    static QList<QPair<int, QString>> Treffer(const QString& kriterium, const QString& text,
                                              bool aehnlich);

private:
    void KriteriumGeaendert();
    void EingabeGeaendert();

    QComboBox* cmbSearch;
    QCheckBox* chkSeach;
    QLineEdit* txtSearch;
    QPushButton* cmdSearch;
    QString m_aufrufer;
    int m_naechsterTreffer = 0;
};

} // namespace kalvento::masterdata
