#pragma once

#include "ui/photobox.h"
#include "ui/window.h"

#include <QPushButton>

namespace talwen {

// The default photos: one for every person saved without a photo of their own, and one for the
// couple of a marriage registration. The table holds one row.
class TFFotoDefault : public TalwenWindow {
    Q_OBJECT
public:
    explicit TFFotoDefault(QWidget* parent = nullptr);

    void FormActivate() override;
    void Button1Click(); // Upload (default photo)
    void Button2Click(); // Simpan (default photo)
    void Button4Click(); // Upload (marriage photo)
    void Button5Click(); // Simpan (marriage photo)

    PhotoBox* Image1;
    PhotoBox* Image2;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button4;
    QPushButton* Button5;

private:
    void upload(PhotoBox* box);
    struct Column {
        const char* name;
        const char* inserted;
        const char* updated;
    };
    void save(PhotoBox* box, const Column& column);
};

} // namespace talwen
