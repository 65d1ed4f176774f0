// The find panel: see the header. Keys that move through the list (Up, Down, Page Up, Page
// Down, Ctrl+Home, Ctrl+End) work from the query line too, so the user need not leave it to
// choose a row; Home and End alone keep moving in the line.
#include "app/find/t_find_panel.h"

#include "app/find/t_result_list.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QTimer>
#include <QVBoxLayout>

t_find_panel::t_find_panel(t_find_model& model, QWidget* parent) : QWidget(parent), model_(model)
{
    setObjectName(QStringLiteral("FindPanel"));
    QueryEdit = new QLineEdit(this);
    QueryEdit->setObjectName(QStringLiteral("QueryEdit"));
    QueryEdit->setPlaceholderText(tr("Find messages (empty: from now on)"));
    QueryEdit->setClearButtonEnabled(true);
    QueryEdit->setAccessibleName(tr("Find messages"));
    CountLabel = new QLabel(this);
    CountLabel->setObjectName(QStringLiteral("CountLabel"));
    ResultList = new t_result_list(this);
    ResultList->setObjectName(QStringLiteral("ResultList"));
    ResultList->setAccessibleName(tr("Messages found"));
    ResultList->setModel(&model);
    ResultList->setUniformItemSizes(true);
    ResultList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ResultList->setSelectionMode(QAbstractItemView::SingleSelection);
    QueryTimer = new QTimer(this);
    QueryTimer->setSingleShot(true);
    QueryTimer->setInterval(0);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(QueryEdit);
    layout->addWidget(CountLabel);
    layout->addWidget(ResultList);
    setFocusProxy(QueryEdit);

    QueryEdit->installEventFilter(this);
    ResultList->installEventFilter(this);
    connect(QueryEdit, &QLineEdit::textChanged, this, &t_find_panel::QueryEditChange);
    connect(QueryTimer, &QTimer::timeout, this, &t_find_panel::QueryTimerTimer);
    connect(ResultList, &QListView::doubleClicked, this, &t_find_panel::ResultListDblClick);
    connect(&model, &QAbstractItemModel::modelAboutToBeReset, this,
            [this]
            {
                const QModelIndex current = ResultList->currentIndex();
                has_current_key_ = !new_query_ && current.isValid();
                if (has_current_key_)
                    current_key_ = this->model_.key_at(current.row());
            });
    connect(&model, &QAbstractItemModel::modelReset, this, &t_find_panel::ModelReset);
    connect(&model, &QAbstractItemModel::rowsInserted, this, &t_find_panel::show_count);
    connect(&model, &QAbstractItemModel::rowsRemoved, this, &t_find_panel::show_count);
    connect(&model, &t_find_model::finding_finished, this, &t_find_panel::show_count);
    show_count();
}

QString t_find_panel::count_text(std::size_t count, bool agenda)
{
    const QString n = QLocale().toString(qulonglong(count));
    if (agenda)
    {
        if (count == 0)
            return tr("No messages from now on");
        return count == 1 ? tr("1 message from now on") : tr("%1 messages from now on").arg(n);
    }
    if (count == 0)
        return tr("No messages found");
    return count == 1 ? tr("1 message found") : tr("%1 messages found").arg(n);
}

void t_find_panel::show_count()
{
    // The first screen shows before the rest are found, a moment later.
    CountLabel->setText(model_.complete()
                            ? count_text(std::size_t(model_.rowCount()), model_.is_agenda())
                            : tr("Finding messages…"));
}

void t_find_panel::open()
{
    // The rows are made afresh and the query line takes the focus before the panel shows, so
    // that no row from before is current, nor focused, while it appears.
    QueryTimerTimer();
    QueryEdit->setFocus(Qt::OtherFocusReason);
    show();
    raise();
    QueryEdit->setFocus(Qt::OtherFocusReason);
    QueryEdit->selectAll();
}

bool t_find_panel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key())
    {
    case Qt::Key_Escape:
        close_panel();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A query still waiting for its timer runs first, so Enter acts on what was typed.
        if (QueryTimer->isActive())
        {
            QueryTimer->stop();
            QueryTimerTimer();
        }
        choose_current();
        return true;
    case Qt::Key_Home:
    case Qt::Key_End:
        if (!(key->modifiers() & Qt::ControlModifier))
            break;
        [[fallthrough]];
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (watched == QueryEdit)
        {
            QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text());
            QCoreApplication::sendEvent(ResultList, &copy);
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void t_find_panel::QueryEditChange()
{
    // Keys typed in a row gather into one query, run when the event queue has drained.
    QueryTimer->start();
}

void t_find_panel::QueryTimerTimer()
{
    new_query_ = true; // starts at its first row
    model_.set_query(QueryEdit->text());
    new_query_ = false;
}

void t_find_panel::ResultListDblClick(const QModelIndex& index)
{
    if (index.isValid())
        emit block_chosen(model_.level_at(index.row()), model_.key_at(index.row()));
}

void t_find_panel::choose_current()
{
    QModelIndex index = ResultList->currentIndex();
    if (!index.isValid())
        index = model_.index(0);
    if (index.isValid())
        emit block_chosen(model_.level_at(index.row()), model_.key_at(index.row()));
}

void t_find_panel::close_panel()
{
    QueryTimer->stop();
    hide();
    emit closed();
}

void t_find_panel::ModelReset()
{
    show_count();
    int row = has_current_key_ ? model_.row_of(current_key_) : -1;
    if (row < 0 && model_.rowCount() > 0)
        row = 0;
    if (row >= 0)
        ResultList->set_current_quietly(model_.index(row));
}
