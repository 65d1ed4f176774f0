// The Graphics dialog's components in their layouts, and its event handlers. The design's
// sizes, in pixels at 120 pixels per inch beside a font 14 pixels high, are the least room
// each part takes; the desktop's font decides beyond that.
//
//   5 +-Background---------------------------------------+ 370
//     | [x] Bitmapped Background        [ Load Bitmap  ] |        row: 15..46
//     | path of the bitmap                               |        59..75
//  90 +--------------------------------------------------+
//  98 +-Graphics Level-----------------------------------+
//     |   Choose the option which results in ...         |        25..60
//     |      ( ) Minimal  ( ) 2D  ( ) 3D, one a line     |        64..130
// 242 +--------------------------------------------------+
// 251 [  OK  ] [ Cancel ]  (the desktop's order)                  251..282; client 375 x 290
#include "options/TGraphicsForm.h"

#include "options/t_design_scale.h"
#include "options/t_elided_label.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStyle>

#include <algorithm>
#include <iterator>

namespace
{
constexpr int design_dpi = 120;
constexpr int design_font_pixels = 14;
constexpr const char* bitmap_pattern = "*.bmp";

// Edges of the design, in design pixels from the client area's top-left corner.
constexpr int client_width = 375;
constexpr int client_height = 290;
constexpr int group_left = 5;
constexpr int group_right = 370;
constexpr int background_top = 5;
constexpr int background_bottom = 90;
constexpr int graphics_top = 98;
constexpr int graphics_bottom = 242;
constexpr int buttons_top = 251;
constexpr int buttons_bottom = 282;
constexpr int ok_left = 5;
constexpr int ok_right = 97;
constexpr int cancel_left = 108;
constexpr int cancel_right = 201;
// Inside the Background group.
constexpr int check_width = 173;
constexpr int check_height = 21;
constexpr int load_width = 164;
constexpr int load_height = 31;
// Inside the Graphics Level group: the radio buttons stand further in than the text.
constexpr int text_left = 20;
constexpr int radio_left = 39;

template <typename T> T* named(T* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}
} // namespace

TGraphicsForm::TGraphicsForm(t_graphics_options& options, t_dialogs& dialogs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      options_(options), dialogs_(dialogs)
{
    setObjectName(QStringLiteral("GraphicsForm"));
    setWindowTitle(tr("Graphics"));

    create_background_group();
    create_graphics_group();
    create_buttons();
    create_layout();
    apply_design_sizes();
}

void TGraphicsForm::create_background_group()
{
    BackgroundGroupBox = named(new QGroupBox(tr("Background"), this), "BackgroundGroupBox");

    BackgroundCheckBox =
        named(new QCheckBox(tr("Bitmapped Background"), BackgroundGroupBox), "BackgroundCheckBox");
    connect(BackgroundCheckBox, &QCheckBox::toggled, this, &TGraphicsForm::BackgroundCheckBoxClick);

    BackgroundButton =
        named(new QPushButton(tr("Load Bitmap"), BackgroundGroupBox), "BackgroundButton");
    BackgroundButton->setAutoDefault(false);
    connect(BackgroundButton, &QPushButton::clicked, this, &TGraphicsForm::BackgroundButtonClick);

    // A long path is shown shortened in the middle; the label's text stays the whole path.
    BackgroundLabel = named(new t_elided_label(BackgroundGroupBox), "BackgroundLabel");
    BackgroundLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    auto* row = new QHBoxLayout;
    row->addWidget(BackgroundCheckBox);
    row->addStretch(1);
    row->addWidget(BackgroundButton);
    auto* column = new QVBoxLayout(BackgroundGroupBox);
    column->addLayout(row);
    column->addStretch(1);
    column->addWidget(BackgroundLabel);
}

void TGraphicsForm::create_graphics_group()
{
    GraphicsGroupBox = named(new QGroupBox(tr("Graphics Level"), this), "GraphicsGroupBox");

    Label1 = named(new QLabel(tr("Choose the option which results in acceptable "
                                 "looks and speed of operation, on your PC."),
                              GraphicsGroupBox),
                   "Label1");
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The three radio buttons share one parent and so form one exclusive group.
    MinRadioButton = named(new QRadioButton(tr("Minimal (Displays quickest)"), GraphicsGroupBox),
                           "MinRadioButton");
    TwoDRadioButton = named(new QRadioButton(tr("2D"), GraphicsGroupBox), "TwoDRadioButton");
    ThreeDRadioButton =
        named(new QRadioButton(tr("3D (demands more from your PC)"), GraphicsGroupBox),
              "ThreeDRadioButton");

    // Tab reaches the group at its checked button only; the arrow keys move within it.
    for (QRadioButton* radio : {MinRadioButton, TwoDRadioButton, ThreeDRadioButton})
        connect(radio, &QRadioButton::toggled, this, &TGraphicsForm::only_the_checked_radio_tabbed);

    // Each button only as wide as its caption: a click beside the caption does not choose it.
    radio_column = new QVBoxLayout;
    for (QRadioButton* radio : {MinRadioButton, TwoDRadioButton, ThreeDRadioButton})
        radio_column->addWidget(radio, 0, Qt::AlignLeft);
    auto* column = new QVBoxLayout(GraphicsGroupBox);
    column->addWidget(Label1);
    column->addLayout(radio_column);
    column->addStretch(1);
}

// OK and Cancel come from the desktop's button box: its order, captions and access letters.
void TGraphicsForm::create_buttons()
{
    ButtonBox = named(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this),
                      "ButtonBox");
    OKBitBtn = named(ButtonBox->button(QDialogButtonBox::Ok), "OKBitBtn");
    OKBitBtn->setDefault(true);
    BitBtn2 = named(ButtonBox->button(QDialogButtonBox::Cancel), "BitBtn2");
    connect(ButtonBox, &QDialogButtonBox::accepted, this, &TGraphicsForm::OKBitBtnClick);
    connect(ButtonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TGraphicsForm::create_layout()
{
    form_column = new QVBoxLayout(this);
    form_column->setSpacing(0);
    group_gap = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    button_gap = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    form_column->addWidget(BackgroundGroupBox);
    form_column->addItem(group_gap);
    form_column->addWidget(GraphicsGroupBox);
    form_column->addItem(button_gap);
    form_column->addWidget(ButtonBox);
    // The dialog keeps a fixed border: always exactly as large as its layout asks.
    form_column->setSizeConstraint(QLayout::SetFixedSize);
}

void TGraphicsForm::apply_design_sizes()
{
    const t_design_scale scale(*this, design_dpi, design_font_pixels);
    form_column->setContentsMargins(scale.span(0, group_left), scale.span(0, background_top),
                                    scale.span(group_right, client_width),
                                    scale.span(buttons_bottom, client_height));
    BackgroundGroupBox->setMinimumSize(scale.span(group_left, group_right),
                                       scale.span(background_top, background_bottom));
    GraphicsGroupBox->setMinimumSize(scale.span(group_left, group_right),
                                     scale.span(graphics_top, graphics_bottom));
    group_gap->changeSize(0, scale.span(background_bottom, graphics_top), QSizePolicy::Minimum,
                          QSizePolicy::Fixed);
    button_gap->changeSize(0, scale.span(graphics_bottom, buttons_top), QSizePolicy::Minimum,
                           QSizePolicy::Fixed);

    BackgroundCheckBox->setMinimumSize(scale(check_width, check_height));
    BackgroundButton->setMinimumSize(scale(load_width, load_height));
    radio_column->setContentsMargins(scale.span(text_left, radio_left), 0, 0, 0);

    OKBitBtn->setMinimumSize(scale.span(ok_left, ok_right),
                             scale.span(buttons_top, buttons_bottom));
    BitBtn2->setMinimumSize(scale.span(cancel_left, cancel_right),
                            scale.span(buttons_top, buttons_bottom));
    form_column->invalidate();
    form_column->activate(); // the fixed size is known before the dialog is first shown
}

void TGraphicsForm::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        apply_design_sizes();
}

void TGraphicsForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TGraphicsForm::FormShow()
{
    BackgroundCheckBox->setChecked(options_.bitmapped_background);
    BackgroundCheckBoxClick();
    MinRadioButton->setChecked(options_.graphics_level == 0);
    TwoDRadioButton->setChecked(options_.graphics_level == 1);
    ThreeDRadioButton->setChecked(options_.graphics_level == 2);
}

void TGraphicsForm::only_the_checked_radio_tabbed()
{
    const QRadioButton* radios[] = {MinRadioButton, TwoDRadioButton, ThreeDRadioButton};
    const bool any_checked = std::any_of(std::begin(radios), std::end(radios),
                                         [](const QRadioButton* r) { return r->isChecked(); });
    for (QRadioButton* radio : {MinRadioButton, TwoDRadioButton, ThreeDRadioButton})
        radio->setFocusPolicy(radio->isChecked() || (!any_checked && radio == MinRadioButton)
                                  ? Qt::StrongFocus
                                  : Qt::ClickFocus);
}

void TGraphicsForm::BackgroundCheckBoxClick()
{
    // Ticking shows the stored file, even after another one was picked in this dialog.
    const bool checked = BackgroundCheckBox->isChecked();
    BackgroundLabel->setText(checked ? QString::fromStdString(options_.background_bitmap_file)
                                     : QString());
    BackgroundLabel->setToolTip(BackgroundLabel->text());
    BackgroundButton->setEnabled(checked);
}

void TGraphicsForm::BackgroundButtonClick()
{
    // The file dialog's one entry: the description in the user's language, then the pattern.
    const QString filter = tr(".bmp files") + QLatin1Char('|') + QLatin1String(bitmap_pattern);
    const auto file = dialogs_.open_file(filter.toStdString());
    if (!file)
        return;
    BackgroundLabel->setText(QString::fromStdString(*file));
    BackgroundLabel->setToolTip(BackgroundLabel->text());
}

void TGraphicsForm::OKBitBtnClick()
{
    options_.bitmapped_background = BackgroundCheckBox->isChecked();
    if (!BackgroundLabel->text().isEmpty())
        options_.background_bitmap_file = BackgroundLabel->text().toStdString();
    options_.graphics_level = MinRadioButton->isChecked()    ? 0
                              : TwoDRadioButton->isChecked() ? 1
                                                             : 2;
    accept();
}
