// The font dialog's widgets in their layouts, sized from the fonts they show, and the mapping
// between them and a t_font_choice.
#include "options/t_font_dialog.h"

#include "options/colour_conversion.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFontComboBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace
{
// Stands in for the size in the titles preview, since that kind of dialog has no size field to
// read one from.
constexpr int titles_preview_points = 12;
// The preview has room for this many lines of the largest size offered, so that choosing a
// size never makes the dialog jump.
constexpr int preview_lines = 2;

// The check mark is set before the caller connects toggled, so the initial state triggers no
// preview update. The parent owns the box.
QCheckBox* style_check(const char* name, const QString& caption, bool checked, QWidget* parent)
{
    auto* check = new QCheckBox(caption, parent);
    check->setObjectName(QString::fromLatin1(name));
    check->setChecked(checked);
    return check;
}
} // namespace

// Builds the rows first, then the preview, and only then fills in what depends on both. Each row
// connects its signals after setting its initial values, because update_preview uses PreviewLabel,
// which is still null while the rows are made.
t_font_dialog::t_font_dialog(const t_font_choice& initial, t_font_dialog_kind kind, QWidget* parent)
    : QDialog(parent), initial_(initial), kind_(kind), colour_(initial.colour)
{
    setWindowTitle(kind == t_font_dialog_kind::titles ? tr("Titles Font") : tr("Messages Font"));
    auto* form = new QFormLayout;
    create_face_row(*form);
    // For titles the size and style widgets stay null, so code that reads them must check kind_
    // first.
    if (kind == t_font_dialog_kind::messages)
        create_size_and_style(*form);

    PreviewLabel = new QLabel(QStringLiteral("AaBbYyZz 0123"), this);
    PreviewLabel->setObjectName(QStringLiteral("PreviewLabel"));
    PreviewLabel->setAlignment(Qt::AlignCenter);
    PreviewLabel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // A label does not fill its own background by default; with this it is painted in the Base
    // colour, and the text takes the WindowText colour that update_preview sets.
    PreviewLabel->setAutoFillBackground(true);
    PreviewLabel->setBackgroundRole(QPalette::Base);
    PreviewLabel->setForegroundRole(QPalette::WindowText);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(PreviewLabel);
    layout->addWidget(buttons);
    // Keeps the dialog at its layout's size hint: the user cannot resize it, and it follows when
    // the hint changes.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The icon size has to be set before show_colour, which draws the swatch at that size.
    apply_font_sizes();
    show_colour();
    update_preview();
}

// Reserves two lines at 18 points, measured in the dialog's own face. It is a minimum, so a chosen
// face with taller lines can still enlarge the label.
void t_font_dialog::apply_font_sizes()
{
    QFont largest = font();
    largest.setPointSize(max_font_size);
    PreviewLabel->setMinimumHeight(preview_lines * QFontMetrics(largest).lineSpacing());
    const int swatch = fontMetrics().ascent();
    ColourButton->setIconSize(QSize(swatch, swatch));
}

void t_font_dialog::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::FontChange)
    {
        apply_font_sizes();
        // The existing swatch was drawn for the old icon size, so it is drawn again at the new
        // one.
        show_colour();
    }
}

void t_font_dialog::create_face_row(QFormLayout& form)
{
    FaceComboBox = new QFontComboBox(this);
    FaceComboBox->setObjectName(QStringLiteral("FaceComboBox"));
    if (kind_ == t_font_dialog_kind::titles)
        FaceComboBox->setFontFilters(QFontComboBox::ScalableFonts);
    FaceComboBox->setCurrentFont(QFont(QString::fromStdString(initial_.name)));
    // The face is kept by the name it was given, even when the system shows a substitute.
    FaceComboBox->setEditText(QString::fromStdString(initial_.name));
    connect(FaceComboBox, &QFontComboBox::currentTextChanged, this, &t_font_dialog::update_preview);
    form.addRow(tr("&Font:"), FaceComboBox);

    ColourButton = new QPushButton(tr("C&olor..."), this);
    ColourButton->setObjectName(QStringLiteral("ColourButton"));
    // Push buttons in a dialog are auto-default, so without this Enter could open the colour
    // picker instead of accepting the dialog.
    ColourButton->setAutoDefault(false);
    connect(ColourButton, &QPushButton::clicked, this, &t_font_dialog::choose_colour);
    form.addRow(tr("Color:"), ColourButton);
}

void t_font_dialog::create_size_and_style(QFormLayout& form)
{
    SizeSpinBox = new QSpinBox(this);
    SizeSpinBox->setObjectName(QStringLiteral("SizeSpinBox"));
    SizeSpinBox->setRange(min_font_size, max_font_size);
    // An initial size of 24 becomes 18 and one of 3 becomes 5, and choice() then returns that
    // value even if the user changes nothing.
    SizeSpinBox->setValue(std::clamp(initial_.size, min_font_size, max_font_size));
    SizeSpinBox->setSuffix(tr(" pt"));
    connect(SizeSpinBox, &QSpinBox::valueChanged, this, &t_font_dialog::update_preview);
    form.addRow(tr("&Size:"), SizeSpinBox);

    BoldCheckBox = style_check("BoldCheckBox", tr("&Bold"), initial_.style & fs_bold, this);
    ItalicCheckBox = style_check("ItalicCheckBox", tr("&Italic"), initial_.style & fs_italic, this);
    UnderlineCheckBox =
        style_check("UnderlineCheckBox", tr("&Underline"), initial_.style & fs_underline, this);
    StrikeOutCheckBox =
        style_check("StrikeOutCheckBox", tr("Stri&keout"), initial_.style & fs_strike_out, this);
    auto* styles = new QHBoxLayout;
    for (QCheckBox* check : {BoldCheckBox, ItalicCheckBox, UnderlineCheckBox, StrikeOutCheckBox})
    {
        connect(check, &QCheckBox::toggled, this, &t_font_dialog::update_preview);
        styles->addWidget(check);
    }
    form.addRow(tr("Style:"), styles);
}

t_font_choice t_font_dialog::choice() const
{
    // Starting from the initial choice carries over whatever this kind of dialog does not offer.
    t_font_choice chosen = initial_;
    chosen.name = FaceComboBox->currentText().toStdString();
    chosen.colour = colour_;
    if (kind_ == t_font_dialog_kind::messages)
    {
        chosen.size = SizeSpinBox->value();
        // The style is rebuilt from the four boxes alone, so any other bit in the initial style is
        // dropped.
        chosen.style =
            static_cast<t_font_style>((BoldCheckBox->isChecked() ? fs_bold : 0) |
                                      (ItalicCheckBox->isChecked() ? fs_italic : 0) |
                                      (UnderlineCheckBox->isChecked() ? fs_underline : 0) |
                                      (StrikeOutCheckBox->isChecked() ? fs_strike_out : 0));
    }
    return chosen;
}

void t_font_dialog::choose_colour()
{
    const QColor picked = QColorDialog::getColor(to_qcolor(colour_), this, tr("Color"));
    // A cancelled picker returns an invalid colour, which leaves colour_ as it was.
    if (!picked.isValid())
        return;
    // Set before the two calls below, since both read colour_.
    colour_ = from_qcolor(picked);
    show_colour();
    update_preview();
}

void t_font_dialog::show_colour()
{
    QPixmap swatch(ColourButton->iconSize());
    swatch.fill(to_qcolor(colour_));
    ColourButton->setIcon(QIcon(swatch));
}

// Reads the widgets back through choice(), so the preview shows what a caller would get, apart
// from the fixed size for titles.
void t_font_dialog::update_preview()
{
    const t_font_choice shown = choice();
    QFont font(QString::fromStdString(shown.name));
    if (kind_ == t_font_dialog_kind::messages)
    {
        font.setPointSize(shown.size);
        font.setBold(shown.style & fs_bold);
        font.setItalic(shown.style & fs_italic);
        font.setUnderline(shown.style & fs_underline);
        font.setStrikeOut(shown.style & fs_strike_out);
    }
    else
    {
        font.setPointSize(titles_preview_points);
    }
    PreviewLabel->setFont(font);
    QPalette palette = PreviewLabel->palette();
    palette.setColor(QPalette::WindowText, to_qcolor(colour_));
    PreviewLabel->setPalette(palette);
}
