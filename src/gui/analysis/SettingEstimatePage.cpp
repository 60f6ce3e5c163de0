#include "gui/analysis/SettingEstimatePage.h"

#include <QColor>
#include <QComboBox>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QTableView>

#include <algorithm>

#include "core/analysis/FigureTexts.h"
#include "core/analysis/ResultTexts.h"
#include "core/analysis/SettingEstimate.h"
#include "core/analysis/ValueTexts.h"
#include "gui/analysis/AnalysisLook.h"
#include "gui/common/GuardedHandler.h"
#include "gui/common/ListColumns.h"
#include "gui/common/TextRowsModel.h"
#include "gui/common/WindowLook.h"

using namespace Qt::StringLiterals;

namespace orvel {

// The list's 事後確率 row with the most likely setting in red, as the
// bar chart that the page had before marked it. Colour only: a bold text
// would need more room than the column gives it.
class MostLikelyColumn final : public QIdentityProxyModel {
public:
  using QIdentityProxyModel::QIdentityProxyModel;

  void SetColumn(int column) {
    if (column == column_) return;
    column_ = column;
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(0, columnCount() - 1), {Qt::ForegroundRole});
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role == Qt::ForegroundRole && index.row() == 0 && index.column() == column_) return QColor(0xE00000);
    return QIdentityProxyModel::data(index, role);
  }

private:
  int column_ = -1;
};

namespace {

constexpr int kPosteriorRow = 0;
constexpr int kFirstSettingColumn = 2;  // after the caption and 実測
constexpr std::array<SettingEvidence, 2> kEvidence{SettingEvidence::Player, SettingEvidence::Koyaku};

std::size_t IndexOf(SettingEvidence evidence) { return evidence == SettingEvidence::Player ? 0 : 1; }

}  // namespace

SettingEstimatePage::SettingEstimatePage(const Widgets& widgets, std::shared_ptr<const MachineTables> tables,
                                         QObject* parent)
    : QObject(parent), widgets_(widgets), tables_(std::move(tables)) {
  QStringList headers;
  for (const std::string& header : EstimateHeaders()) headers << ToQString(header);
  model_ = new TextRowsModel(
      headers,
      [this](int row) {
        QStringList texts;
        if (!hasShown_) return texts;
        const auto& rows = shown_[IndexOf(evidence())].rows;
        if (row >= 0 && static_cast<std::size_t>(row) < rows.size()) {
          for (const std::string& text : rows[static_cast<std::size_t>(row)]) texts << ToQString(text);
        }
        return texts;
      },
      this);
  modeModel_ = new TextRowsModel(
      {u"モード"_s, u"推定"_s, u"実際"_s},
      [this](int row) {
        QStringList texts;
        if (!hasShown_ || row < 0 || row >= Mode::kCount) return texts;
        const MachineNow& now = shown_[IndexOf(evidence())].now;
        texts << ToQString(ModeName(row)) << ToQString(PercentText(now.modeNow[static_cast<std::size_t>(row)], 1))
              << (row == trueMode_ ? u"●"_s : QString());
        return texts;
      },
      this);
  Place();
  for (const SettingEvidence kind : kEvidence) {
    widgets_.evidence->setItemData(static_cast<int>(IndexOf(kind)), ToQString(EvidenceText(kind)), Qt::ToolTipRole);
  }
  widgets_.evidence->setCurrentIndex(static_cast<int>(IndexOf(SettingEvidence::Player)));
  widgets_.evidence->setToolTip(ToQString(EvidenceText(SettingEvidence::Player)));
  connect(widgets_.evidence, &QComboBox::currentIndexChanged, this,
          Guarded(widgets_.evidence->window(), this, &SettingEstimatePage::EvidenceKindBoxChange));
}

SettingEstimatePage::~SettingEstimatePage() = default;

void SettingEstimatePage::Place() {
  // Everything in a smaller type: nine rows of the list fill the page's
  // height, and the mode list and the choice of evidence its right side.
  QFont small = FormFont();
  small.setPixelSize(11);
  for (QWidget* widget : std::initializer_list<QWidget*>{
           widgets_.list, widgets_.list->horizontalHeader(), widgets_.modes, widgets_.modes->horizontalHeader(),
           widgets_.evidenceLabel, widgets_.evidence, widgets_.value, widgets_.trueModeNote}) {
    widget->setFont(small);
  }
  const auto rowsOfTheType = [&small](QTableView* list, int rows) {
    QHeaderView* header = list->verticalHeader();
    header->setMinimumSectionSize(1);
    header->setDefaultSectionSize(QFontMetrics(small).height() - 1);
    QRect place = list->geometry();
    place.setHeight(list->horizontalHeader()->sizeHint().height() + rows * header->defaultSectionSize() +
                    2 * list->frameWidth());
    list->setGeometry(place);
  };

  // Counts are sized for seven digits, ten million games. The columns
  // leave their texts the least room the list draws them with (and a pixel
  // for a text a fraction wider than its whole pixels): the mode list needs
  // the rest of the page's width.
  const QString widestCount = u"9999999"_s;
  const ColumnLook expected{40, {widestCount, u"100.00 %"_s}};
  QTableView* list = widgets_.list;
  const int margin = LeastCellMargin(list) + 1;
  const int listRight = SetColumns(
      list, model_,
      {{60, kWidestPatterns}, {40, {widestCount}}, expected, expected, expected, expected, expected, expected}, 9,
      margin);
  likely_ = new MostLikelyColumn(this);
  likely_->setSourceModel(model_);
  list->setModel(likely_);
  rowsOfTheType(list, 9);

  // The right side from the list to the design's right edge.
  const int right = widgets_.evidence->geometry().right();
  const int left = listRight + 5;
  const int width = right - left + 1;
  widgets_.evidenceLabel->setGeometry(left, 4, width, 16);
  widgets_.evidence->setGeometry(left, 20, width, 22);
  QTableView* modes = widgets_.modes;
  modes->setGeometry(left, 46, width, modes->height());
  SetColumns(modes, modeModel_, {{50, kWidestModes}, {40, {u"100.0 %"_s}}, {20, {u"●"_s}}}, Mode::kCount, margin);
  rowsOfTheType(modes, Mode::kCount);
  QRect place = modes->geometry();
  place.moveLeft(right - place.width() + 1);
  modes->setGeometry(place);

  // One line below the list: the value on the left, what 実際 means on the
  // right.
  const int lineTop = list->geometry().bottom() + 1;
  const QFontMetrics metrics(small);
  const int note = metrics.horizontalAdvance(widgets_.trueModeNote->text());
  widgets_.trueModeNote->setGeometry(right - note + 1, lineTop, note, metrics.height());
  widgets_.value->setGeometry(list->geometry().left() + 2, lineTop, right - note - list->geometry().left() - 8,
                              metrics.height());
}

SettingEvidence SettingEstimatePage::evidence() const {
  return widgets_.evidence->currentIndex() == static_cast<int>(IndexOf(SettingEvidence::Koyaku))
             ? SettingEvidence::Koyaku
             : SettingEvidence::Player;
}

void SettingEstimatePage::Show(const SettingTally& tally, const PlayerFilter& filter, int trueMode,
                               const std::string& filterFault) {
  const auto& figures = tables_->figures();
  const auto& values = tables_->values();
  for (const SettingEvidence kind : kEvidence) {
    Shown& shown = shown_[IndexOf(kind)];
    const SettingEstimate estimate = EstimateSetting(kind, tally, filter, figures);
    shown.rows = EstimateRows(tally, estimate, figures, PrizeRows::Telling);
    shown.mostLikely = estimate.mostLikely;
    shown.now = EstimateNow(filter, estimate.posterior, values);
  }
  hasShown_ = true;
  trueMode_ = trueMode;
  filterFault_ = filterFault;
  Display();
}

void SettingEstimatePage::Display() {
  if (!hasShown_) return;
  const Shown& shown = shown_[IndexOf(evidence())];
  model_->RefreshAll(static_cast<int>(shown.rows.size()));
  likely_->SetColumn(kFirstSettingColumn + shown.mostLikely - Level::kMin);
  modeModel_->RefreshAll(Mode::kCount);
  if (filterFault_.empty()) {
    widgets_.value->setText(ToQString(ValueNowText(shown.now.valueNow)));
    widgets_.value->setToolTip(QString());
  } else {
    // The hall's logs always follow a Reset; a log that does not is shown
    // as far as the filter could follow it, and says so (the row and why
    // under the pointer).
    widgets_.value->setText(u"続かない行の前までの推定です"_s);
    widgets_.value->setToolTip(ToQString(filterFault_));
  }
}

void SettingEstimatePage::Clear() {
  hasShown_ = false;
  trueMode_ = -1;
  filterFault_.clear();
  model_->RefreshAll(0);
  likely_->SetColumn(-1);
  modeModel_->RefreshAll(0);
  widgets_.value->clear();
  widgets_.value->setToolTip(QString());
}

void SettingEstimatePage::EvidenceKindBoxChange(int index) {
  if (index < 0) return;
  widgets_.evidence->setToolTip(ToQString(EvidenceText(evidence())));
  Display();
}

}  // namespace orvel
