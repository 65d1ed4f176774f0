// The about box's components, laid out in design pixels at 96 pixels per inch.
#include "app/TAboutForm.h"

#include "app/t_program_icon.h"
#include "options/t_design_scale.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace
{
// Positions and sizes below are in design pixels and go through t_design_scale before they reach a
// widget, so a raw number passed straight to Qt would not follow the display.
constexpr int design_dpi = 96;
constexpr int design_client_width = 252;
constexpr int design_client_height = 275;
constexpr int design_icon_size = 30;

// Hands back the pointer it was given with its own type, so a widget can be created, named and
// stored in one expression without a cast.
template <typename T> T* named(T* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Sets the size in pixels rather than points, so the text goes through the same scale as the boxes
// that have to hold it.
QFont scaled_font(const char* family, int design_pixels, const t_design_scale& scale)
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(scale(design_pixels));
    return font;
}

// Plain text keeps Qt from reading the string as markup. Callers pass only the horizontal
// alignment; the top alignment is added here.
QLabel* fixed_label(const QString& text, Qt::Alignment alignment, QWidget* parent, const char* name)
{
    auto* label = named(new QLabel(text, parent), name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment | Qt::AlignTop);
    return label;
}
} // namespace

// CustomizeWindowHint switches off the default title bar set, so the box gets just the hints
// listed with it.
TAboutForm::TAboutForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::WindowContextHelpButtonHint)
{
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(QStringLiteral("About"));
    const t_design_scale scale(*this, design_dpi);
    // Set before the children are created. RightsLabel is given no font of its own and takes this
    // one from its parents.
    setFont(form_font(scale(11)));
    setFixedSize(scale(design_client_width), scale(design_client_height));

    create_main_group();
    create_button_and_icon();
}

// The labels and RightsBevel are children of MainGroupBox, so their positions count from its
// corner, not from the dialog's.
void TAboutForm::create_main_group()
{
    const t_design_scale scale(*this, design_dpi);
    MainGroupBox = named(new QGroupBox(this), "MainGroupBox");
    scale.place(*MainGroupBox, 0, 0, 251, 219);

    ProductLabel =
        fixed_label(QStringLiteral("Horavex"), Qt::AlignHCenter, MainGroupBox, "ProductLabel");
    QFont product_font = scaled_font("Arial", 28, scale);
    product_font.setBold(true);
    product_font.setItalic(true);
    ProductLabel->setFont(product_font);
    scale.place(*ProductLabel, 45, 14, 157, 45);

    // Starts at 42, above the bottom of ProductLabel at 14 + 45 = 59. Being created later, it is
    // stacked on top where the two overlap.
    VersionLabel = fixed_label(QStringLiteral("V e r s i o n    1 . 0 1"), Qt::AlignLeft,
                               MainGroupBox, "VersionLabel");
    VersionLabel->setFont(scaled_font("Arial", 13, scale));
    scale.place(*VersionLabel, 56, 42, 125, 16);

    RightsBevel = named(new QFrame(MainGroupBox), "RightsBevel");
    RightsBevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    scale.place(*RightsBevel, 56, 68, 137, 65);

    // Lies inside RightsBevel, 70 to 179 across against 56 to 193, and must be created after it to
    // be drawn over it. The text wraps within the 109 design pixels.
    RightsLabel =
        fixed_label(QStringLiteral("Written by the Horavex developers. All rights reserved."),
                    Qt::AlignHCenter, MainGroupBox, "RightsLabel");
    RightsLabel->setWordWrap(true);
    scale.place(*RightsLabel, 70, 79, 109, 47);

    AddressLabel = fixed_label(QStringLiteral("horavex.example.org"), Qt::AlignHCenter,
                               MainGroupBox, "AddressLabel");
    AddressLabel->setFont(scaled_font("Arial", 12, scale));
    scale.place(*AddressLabel, 3, 160, 242, 14);

    EmailLabel = fixed_label(QStringLiteral("horavex@example.org"), Qt::AlignHCenter, MainGroupBox,
                             "EmailLabel");
    EmailLabel->setFont(scaled_font("Arial", 12, scale));
    scale.place(*EmailLabel, 47, 180, 151, 15);
}

// Fills the strip below the group box: 224 + 49 = 273 of the 275 design pixels of height.
void TAboutForm::create_button_and_icon()
{
    const t_design_scale scale(*this, design_dpi);
    OKBitBtn = named(new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton),
                                     QStringLiteral("&OK"), this),
                     "OKBitBtn");
    OKBitBtn->setFont(scaled_font("Arial", 12, scale));
    OKBitBtn->setDefault(true);
    scale.place(*OKBitBtn, 2, 224, 57, 49);
    // Enter takes the default button; Esc closes the box as well, which is all OK does.
    connect(OKBitBtn, &QPushButton::clicked, this, &QDialog::accept);

    IconBevel = named(new QFrame(this), "IconBevel");
    IconBevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    scale.place(*IconBevel, 192, 224, 57, 49);

    AboutIcon = named(new QLabel(this), "AboutIcon");
    AboutIcon->setScaledContents(true);
    // Already scaled, for the pixmap only; place below takes the design size and scales it itself.
    // The device pixel ratio is passed along so the icon is sharp on dense displays.
    const int icon_pixels = scale(design_icon_size);
    AboutIcon->setPixmap(
        program_icon().pixmap(QSize(icon_pixels, icon_pixels), devicePixelRatio()));
    // Centred in IconBevel: 14 pixels to the left and 13 to the right of 30 make its width of 57.
    scale.place(*AboutIcon, 206, 234, design_icon_size, design_icon_size);
}
