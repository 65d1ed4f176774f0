// The find panel: a query line, how many messages it finds, and the list of them (the agenda
// while the line is empty). Typing runs the query a moment later, once the keys stop coming in
// a row; Enter or a double click on a row chooses its block; Esc closes the panel. Every row is
// in the list at once: Ctrl+End and the scroll bar reach the last match straight away.
#pragma once

#include "app/find/t_find_model.h"
#include "app/find/t_result_list.h"
#include "messages/t_mess_key.h"

#include <QMetaType>
#include <QWidget>

#include <cstddef>

class QLabel;
class QLineEdit;
class QListView;

class QModelIndex;
class QTimer;

class t_find_panel : public QWidget
{
    Q_OBJECT

public:
    explicit t_find_panel(t_find_model& model, QWidget* parent = nullptr);

    // Shows the panel with the query line focused and its text selected, the list run afresh.
    void open();

    QLineEdit* query_edit() const { return QueryEdit; }
    QLabel* count_label() const { return CountLabel; }
    QListView* result_list() const { return ResultList; }

    // What the count line says for count rows: of a query's matches, or of the agenda.
    static QString count_text(std::size_t count, bool agenda);

signals:
    // The user chose the row of this block (level 0 year .. 4 quarter hour).
    void block_chosen(unsigned level, t_mess_key key);
    // Esc: the panel has hidden itself.
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void QueryEditChange();
    void QueryTimerTimer();
    void ResultListDblClick(const QModelIndex& index);
    // Chooses the current row, or the first one when none is current.
    void choose_current();
    void close_panel();
    // After the rows were made afresh: the row that was current stays current when the rows
    // follow a change of the messages; a new query starts at its first row.
    void ModelReset();
    // The count line follows the rows.
    void show_count();

    t_find_model& model_;
    QLineEdit* QueryEdit = nullptr;
    QLabel* CountLabel = nullptr;
    t_result_list* ResultList = nullptr;
    QTimer* QueryTimer = nullptr;
    t_mess_key current_key_;
    bool has_current_key_ = false;
    bool new_query_ = false;
};

Q_DECLARE_METATYPE(t_mess_key)
