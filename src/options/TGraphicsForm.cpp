// The Graphics dialog's components, laid out in design pixels at 120 pixels per inch, and its
// event handlers.
#include "options/TGraphicsForm.h"

#include "options/t_design_scale.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStyle>

namespace
{
constexpr int design_dpi = 120;
constexpr int design_font_height = 14;
constexpr int design_client_width = 375;
constexpr int design_client_height = 290;
constexpr const char* bitmap_filter = ".bmp files|*.bmp";

template <typename T> T* named(T* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}
} // namespace

TGraphicsForm::TGraphicsForm(t_graphics_options& options, t_dialogs& dialogs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      options(options), dialogs(dialogs)
{
    setObjectName(QStringLiteral("GraphicsForm"));
    setWindowTitle(QStringLiteral("Graphics"));
    const t_design_scale scale(*this, design_dpi);
    setFont(form_font(scale(design_font_height)));
    setFixedSize(scale(design_client_width), scale(design_client_height));

    create_background_group();
    create_graphics_group();
    create_buttons();
}

void TGraphicsForm::create_background_group()
{
    const t_design_scale scale(*this, design_dpi);
    BackgroundGroupBox =
        named(new QGroupBox(QStringLiteral("Background"), this), "BackgroundGroupBox");
    scale.place(*BackgroundGroupBox, 5, 5, 365, 85);

    BackgroundCheckBox =
        named(new QCheckBox(QStringLiteral("Bitmapped Background"), BackgroundGroupBox),
              "BackgroundCheckBox");
    scale.place(*BackgroundCheckBox, 10, 20, 173, 21);
    connect(BackgroundCheckBox, &QCheckBox::toggled, this, &TGraphicsForm::BackgroundCheckBoxClick);

    BackgroundButton = named(new QPushButton(QStringLiteral("Load Bitmap"), BackgroundGroupBox),
                             "BackgroundButton");
    BackgroundButton->setAutoDefault(false);
    scale.place(*BackgroundButton, 187, 15, 164, 31);
    connect(BackgroundButton, &QPushButton::clicked, this, &TGraphicsForm::BackgroundButtonClick);

    BackgroundLabel = named(new QLabel(BackgroundGroupBox), "BackgroundLabel");
    BackgroundLabel->setTextFormat(Qt::PlainText); // a path is never markup
    BackgroundLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scale.place(*BackgroundLabel, 10, 59, 341, 16);
}

void TGraphicsForm::create_graphics_group()
{
    const t_design_scale scale(*this, design_dpi);
    GraphicsGroupBox =
        named(new QGroupBox(QStringLiteral("Graphics Level"), this), "GraphicsGroupBox");
    scale.place(*GraphicsGroupBox, 5, 98, 365, 144);

    Label1 = named(new QLabel(QStringLiteral("Choose the option which results in acceptable "
                                             "looks and speed of operation, on your PC."),
                              GraphicsGroupBox),
                   "Label1");
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scale.place(*Label1, 20, 25, 336, 35);

    // The three radio buttons share one parent and so form one exclusive group.
    MinRadioButton =
        named(new QRadioButton(QStringLiteral("Minimal (Displays quickest)"), GraphicsGroupBox),
              "MinRadioButton");
    scale.move(*MinRadioButton, 39, 64);
    TwoDRadioButton =
        named(new QRadioButton(QStringLiteral("2D"), GraphicsGroupBox), "TwoDRadioButton");
    scale.move(*TwoDRadioButton, 39, 89);
    ThreeDRadioButton =
        named(new QRadioButton(QStringLiteral("3D (demands more from your PC)"), GraphicsGroupBox),
              "ThreeDRadioButton");
    scale.move(*ThreeDRadioButton, 39, 113);
}

void TGraphicsForm::create_buttons()
{
    const t_design_scale scale(*this, design_dpi);
    OKBitBtn = named(new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton),
                                     QStringLiteral("&OK"), this),
                     "OKBitBtn");
    OKBitBtn->setDefault(true);
    scale.place(*OKBitBtn, 5, 251, 92, 31);
    connect(OKBitBtn, &QPushButton::clicked, this, &TGraphicsForm::OKBitBtnClick);

    BitBtn2 = named(new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton),
                                    QStringLiteral("&Cancel"), this),
                    "BitBtn2");
    scale.place(*BitBtn2, 108, 251, 93, 31);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TGraphicsForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TGraphicsForm::FormShow()
{
    BackgroundCheckBox->setChecked(options.bitmapped_background);
    BackgroundCheckBoxClick();
    MinRadioButton->setChecked(options.graphics_level == 0);
    TwoDRadioButton->setChecked(options.graphics_level == 1);
    ThreeDRadioButton->setChecked(options.graphics_level == 2);
}

void TGraphicsForm::BackgroundCheckBoxClick()
{
    // Ticking shows the stored file, even after another one was picked in this dialog.
    const bool checked = BackgroundCheckBox->isChecked();
    BackgroundLabel->setText(checked ? QString::fromStdString(options.background_bitmap_file)
                                     : QString());
    BackgroundLabel->setToolTip(BackgroundLabel->text());
    BackgroundButton->setEnabled(checked);
}

void TGraphicsForm::BackgroundButtonClick()
{
    const auto file = dialogs.open_file(bitmap_filter);
    if (!file)
        return;
    BackgroundLabel->setText(QString::fromStdString(*file));
    BackgroundLabel->setToolTip(BackgroundLabel->text());
}

void TGraphicsForm::OKBitBtnClick()
{
    options.bitmapped_background = BackgroundCheckBox->isChecked();
    if (!BackgroundLabel->text().isEmpty())
        options.background_bitmap_file = BackgroundLabel->text().toStdString();
    options.graphics_level = MinRadioButton->isChecked() ? 0 : TwoDRadioButton->isChecked() ? 1 : 2;
    accept();
}
