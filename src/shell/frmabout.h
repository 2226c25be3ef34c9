#pragma once
// The about window: the program's picture, the maker's name, address, telephone, fax and
// web site (a link that opens the system browser).

#include "kindfenster.h"

namespace kalvento::shell {

class frmAbout : public Kindfenster {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* ereignis) override;
};

} // namespace kalvento::shell
