#pragma once

#include "ui/dbgrid.h"
#include "ui/window.h"

#include <QComboBox>
#include <QPushButton>

namespace talwen {

// Access rights: which user category may open which guarded menu, one row per granted pair.
class TFSettingHakAkses : public TalwenWindow {
    Q_OBJECT
public:
    explicit TFSettingHakAkses(QWidget* parent = nullptr);

    void FormActivate() override;
    void Button1Click(); // Simpan
    void Button2Click(); // Hapus
    void Button3Click(); // Reset

    static const QStringList& menuNames();

    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button4;
    DBGrid* DBGrid1;
};

} // namespace talwen
