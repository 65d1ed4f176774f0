// The about box's components in their layouts. The design's sizes, in pixels at 96 pixels per
// inch beside a font 11 pixels high, are the least room each part takes; the desktop's font
// decides beyond that, and the captions' own faces keep the design's proportion to it.
//
//   0 +-------------------------------+ 251
//     |           Horavex             |   14
//     |    V e r s i o n    1 . 0 1   |   42..58
//     |       +---------------+       |   68   bevel 56..193
//     |       |  rights line  |       |        label 70..179, 79..126
//     |       +---------------+       |   133
//     |        licence line           |   160..174
//     |       warranty line           |   180..195
// 219 +-------------------------------+
// 224 [ OK ]                   [ icon ]   2..59 and 192..249, down to 273; client 252 x 275
#include "app/desktop/TAboutForm.h"

#include "app/desktop/program_icon.h"
#include "options/t_design_scale.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace
{
// The letters of text with one space between each two, as the about box sets its version line.
QString spread_out(const QString& text)
{
    QString spread;
    for (const QChar c : text)
    {
        if (!spread.isEmpty())
            spread += u' ';
        spread += c;
    }
    return spread;
}

constexpr int design_dpi = 96;
constexpr int design_font_pixels = 11;

// Edges of the design, in design pixels from the client area's top-left corner.
constexpr int client_width = 252;
constexpr int client_height = 275;
constexpr int group_right = 251;
constexpr int group_bottom = 219;
constexpr int product_left = 45;
constexpr int product_top = 14;
constexpr int product_right = 202;
constexpr int version_bottom = 58;
constexpr int bevel_left = 56;
constexpr int bevel_top = 68;
constexpr int bevel_right = 193;
constexpr int bevel_bottom = 133;
constexpr int rights_left = 70;
constexpr int rights_top = 79;
constexpr int rights_right = 179;
constexpr int rights_bottom = 126;
constexpr int address_left = 3;
constexpr int address_top = 160;
constexpr int address_right = 245;
constexpr int address_bottom = 174;
constexpr int email_top = 180;
constexpr int email_bottom = 195;
constexpr int row_top = 224;
constexpr int row_bottom = 273;
constexpr int ok_left = 2;
constexpr int ok_right = 59;
constexpr int icon_bevel_left = 192;
constexpr int icon_bevel_right = 249;
constexpr int icon_size = 30;
constexpr int rights_lines = 3;
// The captions' design heights beside the 11-pixel form font.
constexpr int product_font_pixels = 28;
constexpr int version_font_pixels = 13;
constexpr int line_font_pixels = 12;

template <typename T> T* named(T* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QLabel* plain_label(const QString& text, QWidget* parent, const char* name)
{
    auto* label = named(new QLabel(text, parent), name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return label;
}

// The least width from least on in which the text wraps over no more than the given lines:
// the design's width, or wider where the desktop's face is wider than the design's.
int wrap_width(const QFontMetrics& metrics, const QString& text, int least, int lines)
{
    const int most = metrics.horizontalAdvance(text) + 1;
    int width = least;
    while (width < most &&
           metrics.boundingRect(QRect(0, 0, width, 0), Qt::TextWordWrap, text).height() >
               lines * metrics.lineSpacing())
        ++width;
    return width;
}

QSpacerItem* gap()
{
    return new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
}

void set_height(QSpacerItem* spacer, int height)
{
    spacer->changeSize(0, height, QSizePolicy::Minimum, QSizePolicy::Fixed);
}
} // namespace

TAboutForm::TAboutForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::WindowContextHelpButtonHint)
{
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(tr("About"));

    create_main_group();
    create_button_and_icon();
    create_layout();
    apply_design_sizes();
}

void TAboutForm::create_main_group()
{
    MainGroupBox = named(new QGroupBox(this), "MainGroupBox");

    ProductLabel = plain_label(QStringLiteral("Horavex"), MainGroupBox, "ProductLabel");
    // The version is the build's own; the caption spreads it out letter by letter, so a screen
    // reader is given it whole.
    const QString version = QStringLiteral(HORAVEX_VERSION);
    VersionLabel =
        plain_label(spread_out(tr("Version")) + QStringLiteral("    ") + spread_out(version),
                    MainGroupBox, "VersionLabel");
    //: The version line's name for a screen reader: %1 is the version number.
    VersionLabel->setAccessibleName(tr("Version %1").arg(version));

    RightsBevel = named(new QFrame(MainGroupBox), "RightsBevel");
    RightsBevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    RightsLabel = plain_label(tr("Written by the Horavex developers. Free software."), RightsBevel,
                              "RightsLabel");
    RightsLabel->setWordWrap(true);
    rights_frame = new QVBoxLayout(RightsBevel);
    rights_frame->addWidget(RightsLabel);
    // Centred between stretches rather than by alignment, so that the wrapped line's height is
    // asked for at the width the bevel really gets.
    auto* rights_row = new QHBoxLayout;
    rights_row->addStretch(1);
    rights_row->addWidget(RightsBevel);
    rights_row->addStretch(1);

    // The licence notice where the design has the maker's addresses: the program has none of
    // its own to show.
    AddressLabel = plain_label(tr("Licensed under the GNU GPL, version 3 or later."), MainGroupBox,
                               "AddressLabel");
    EmailLabel = plain_label(tr("It comes with no warranty."), MainGroupBox, "EmailLabel");

    version_gap = gap();
    address_gap = gap();
    email_gap = gap();
    group_column = new QVBoxLayout(MainGroupBox);
    group_column->setSpacing(0);
    group_column->addWidget(ProductLabel);
    group_column->addWidget(VersionLabel);
    group_column->addItem(version_gap);
    group_column->addLayout(rights_row);
    group_column->addItem(address_gap);
    group_column->addWidget(AddressLabel);
    group_column->addItem(email_gap);
    group_column->addWidget(EmailLabel);
    group_column->addStretch(1);
}

void TAboutForm::create_button_and_icon()
{
    // The desktop's OK button, with its caption and access letter.
    ButtonBox = named(new QDialogButtonBox(QDialogButtonBox::Ok, this), "ButtonBox");
    OKBitBtn = named(ButtonBox->button(QDialogButtonBox::Ok), "OKBitBtn");
    OKBitBtn->setDefault(true);
    // Enter takes the default button; Esc closes the box as well, which is all OK does.
    connect(ButtonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);

    IconBevel = named(new QFrame(this), "IconBevel");
    IconBevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    AboutIcon = named(new QLabel(IconBevel), "AboutIcon");
    AboutIcon->setScaledContents(true);
    auto* icon_frame = new QVBoxLayout(IconBevel);
    icon_frame->setContentsMargins(0, 0, 0, 0);
    icon_frame->addWidget(AboutIcon, 0, Qt::AlignCenter);
}

void TAboutForm::create_layout()
{
    button_row = new QHBoxLayout;
    button_row->addWidget(ButtonBox);
    button_row->addStretch(1);
    button_row->addWidget(IconBevel);

    row_gap = gap();
    form_column = new QVBoxLayout(this);
    form_column->setSpacing(0);
    form_column->addWidget(MainGroupBox);
    form_column->addItem(row_gap);
    form_column->addLayout(button_row);
    // The box keeps a fixed border: always exactly as large as its layout asks.
    form_column->setSizeConstraint(QLayout::SetFixedSize);
}

void TAboutForm::apply_design_sizes()
{
    const t_design_scale scale(*this, design_dpi, design_font_pixels);

    QFont product_font = scale.font("Arial", product_font_pixels);
    product_font.setBold(true);
    product_font.setItalic(true);
    ProductLabel->setFont(product_font);
    VersionLabel->setFont(scale.font("Arial", version_font_pixels));
    for (QWidget* line : std::initializer_list<QWidget*>{AddressLabel, EmailLabel, OKBitBtn})
        line->setFont(scale.font("Arial", line_font_pixels));

    MainGroupBox->setMinimumSize(scale(group_right, group_bottom));
    group_column->setContentsMargins(scale(address_left), scale(product_top),
                                     scale.span(address_right, group_right),
                                     scale.span(email_bottom, group_bottom));
    ProductLabel->setMinimumWidth(scale.span(product_left, product_right));
    set_height(version_gap, scale.span(version_bottom, bevel_top));
    RightsBevel->setMinimumSize(scale.span(bevel_left, bevel_right),
                                scale.span(bevel_top, bevel_bottom));
    rights_frame->setContentsMargins(
        scale.span(bevel_left, rights_left), scale.span(bevel_top, rights_top),
        scale.span(rights_right, bevel_right), scale.span(rights_bottom, bevel_bottom));
    RightsLabel->setFixedWidth(wrap_width(RightsLabel->fontMetrics(), RightsLabel->text(),
                                          scale.span(rights_left, rights_right), rights_lines));
    set_height(address_gap, scale.span(bevel_bottom, address_top));
    set_height(email_gap, scale.span(address_bottom, email_top));

    set_height(row_gap, scale.span(group_bottom, row_top));
    form_column->setContentsMargins(0, 0, scale.span(group_right, client_width),
                                    scale.span(row_bottom, client_height));
    button_row->setContentsMargins(scale(ok_left), 0, scale.span(icon_bevel_right, group_right), 0);
    const QSize row_item(scale.span(ok_left, ok_right), scale.span(row_top, row_bottom));
    OKBitBtn->setMinimumSize(row_item);
    // The icon's bevel matches the button, which the desktop's style may make larger.
    IconBevel->setMinimumSize(row_item.expandedTo(OKBitBtn->sizeHint()));

    const int icon_pixels = scale(icon_size);
    AboutIcon->setFixedSize(icon_pixels, icon_pixels);
    AboutIcon->setPixmap(
        program_icon().pixmap(QSize(icon_pixels, icon_pixels), devicePixelRatio()));
    form_column->invalidate();
    form_column->activate(); // the fixed size is known before the dialog is first shown
}

void TAboutForm::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        apply_design_sizes();
}
