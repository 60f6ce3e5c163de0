#include "gui/analysis/SettingEstimatePage.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QColor>
#include <QComboBox>
#include <QGraphicsLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLegend>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QValueAxis>

#include <algorithm>

#include "core/analysis/FigureTexts.h"
#include "core/analysis/ResultTexts.h"
#include "core/analysis/SettingEstimate.h"
#include "core/analysis/ValueTexts.h"
#include "gui/analysis/AnalysisLook.h"
#include "gui/common/CompactTabStyle.h"
#include "gui/common/CoreTexts.h"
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

QString EvidenceToolTip(SettingEvidence evidence) {
  return SettingEstimatePage::tr("判別の根拠：%1 (Alt+E)").arg(CoreText(EvidenceText(evidence)));
}

}  // namespace

SettingEstimatePage::SettingEstimatePage(const Widgets& widgets, std::shared_ptr<const MachineTables> tables,
                                         QObject* parent)
    : QObject(parent), widgets_(widgets), tables_(std::move(tables)) {
  QStringList headers;
  for (const std::string& header : EstimateHeaders()) headers << CoreText(header);
  model_ = new TextRowsModel(
      headers,
      [this](int row) {
        QStringList texts;
        if (!hasShown_) return texts;
        const auto& rows = shown_[IndexOf(evidence())].rows;
        if (row >= 0 && static_cast<std::size_t>(row) < rows.size()) {
          texts = CoreTexts(rows[static_cast<std::size_t>(row)]);
        }
        return texts;
      },
      this);
  modeModel_ = new TextRowsModel(
      {tr("モード"), tr("推定"), tr("実際")},
      [this](int row) {
        QStringList texts;
        if (!hasShown_ || row < 0 || row >= Mode::kCount) return texts;
        const MachineNow& now = shown_[IndexOf(evidence())].now;
        texts << CoreText(ModeName(row)) << ToQString(PercentText(now.modeNow[static_cast<std::size_t>(row)], 1))
              << (row == trueMode_ ? u"●"_s : QString());
        return texts;
      },
      this);
  Place();
  for (const SettingEvidence kind : kEvidence) {
    widgets_.evidence->setItemData(static_cast<int>(IndexOf(kind)), CoreText(EvidenceText(kind)), Qt::ToolTipRole);
  }
  widgets_.evidence->setCurrentIndex(static_cast<int>(IndexOf(SettingEvidence::Player)));
  widgets_.evidence->setToolTip(EvidenceToolTip(SettingEvidence::Player));
  // The choice has no label of its own on the crowded page (its name is
  // in the tooltip), so Alt+E, the key its label had, goes to it directly.
  auto* key = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_E), widgets_.evidence);
  connect(key, &QShortcut::activated, widgets_.evidence,
          [box = widgets_.evidence] { box->setFocus(Qt::ShortcutFocusReason); });
  connect(widgets_.evidence, &QComboBox::currentIndexChanged, this,
          Guarded(widgets_.evidence->window(), this, &SettingEstimatePage::EvidenceKindBoxChange));
}

SettingEstimatePage::~SettingEstimatePage() = default;

void SettingEstimatePage::Place() {
  // Everything in a smaller type: the list's nine rows and two lines below
  // them fill the page's height, the choice of evidence and the small tabs
  // of bars and modes its right side.
  QFont small = FormFont();
  small.setPixelSize(11);
  for (QWidget* widget : std::initializer_list<QWidget*>{
           widgets_.list, widgets_.list->horizontalHeader(), widgets_.modes, widgets_.modes->horizontalHeader(),
           widgets_.evidence, widgets_.tabs, widgets_.observed, widgets_.value, widgets_.trueModeNote}) {
    widget->setFont(small);
  }
  // Rows as high as the glyphs and a pixel: the room the CJK font keeps
  // below them stays unused, and the page gains the second line.
  const QFontMetrics metrics(small);
  const int rowHeight = metrics.ascent() + 1;
  const auto rowsOfTheType = [rowHeight](QTableView* list, int rows) {
    QHeaderView* header = list->verticalHeader();
    header->setMinimumSectionSize(1);
    header->setDefaultSectionSize(rowHeight);
    return list->horizontalHeader()->sizeHint().height() + rows * rowHeight + 2 * list->frameWidth();
  };

  // Counts are sized for seven digits, ten million games. The columns
  // leave their texts the least room the list draws them with (and a pixel
  // for a text a fraction wider than its whole pixels): the right side
  // needs the rest of the page's width.
  const QString widestCount = u"9999999"_s;
  const ColumnLook expected{40, {widestCount, u"100.00 %"_s}};
  QTableView* list = widgets_.list;
  const int margin = LeastCellMargin(list) + 1;
  // The captions: the minor prizes and 事後確率.
  const QStringList captions = WidestPatterns() << CoreText(u"事後確率"_s);
  const int listRight = SetColumns(
      list, model_, {{60, captions}, {40, {widestCount}}, expected, expected, expected, expected, expected, expected},
      9, margin);
  likely_ = new MostLikelyColumn(this);
  likely_->setSourceModel(model_);
  list->setModel(likely_);
  QRect place = list->geometry();
  place.setHeight(rowsOfTheType(list, 9));
  list->setGeometry(place);

  // Two lines below the list across the page: the observed figures; then
  // the value on the left and what 実際 means on the right.
  const int right = widgets_.evidence->geometry().right();
  const int lineLeft = place.left() + 2;
  const int lineHeight = metrics.ascent();
  const int firstLine = place.bottom() + 1;
  const int secondLine = firstLine + lineHeight;
  widgets_.observed->setGeometry(lineLeft, firstLine, right - lineLeft + 1, lineHeight);
  const int note = metrics.horizontalAdvance(widgets_.trueModeNote->text());
  widgets_.trueModeNote->setGeometry(right - note + 1, secondLine, note, lineHeight);
  widgets_.value->setGeometry(lineLeft, secondLine, right - note - lineLeft - 8, lineHeight);

  // The right side from the list to the design's right edge, down to the
  // lines: the choice, and under it the bars and the modes as small tabs
  // (page-like, without a frame of their own, and narrower margins so both
  // titles fit).
  const int left = listRight + 5;
  const int width = right - left + 1;
  widgets_.evidence->setGeometry(left, 4, width, 22);
  QTabWidget* tabs = widgets_.tabs;
  tabs->setDocumentMode(true);
  tabs->setGeometry(left, 26, width, firstLine - 26);
  auto* compact = new CompactTabStyle(8, 8);
  compact->setParent(tabs->tabBar());
  tabs->tabBar()->setStyle(compact);
  tabs->tabBar()->setFont(small);
  QTableView* modes = widgets_.modes;
  SetColumns(modes, modeModel_, {{50, WidestModes()}, {40, {u"100.0 %"_s}}, {20, {u"●"_s}}}, Mode::kCount, margin);
  rowsOfTheType(modes, Mode::kCount);
  modes->setMinimumHeight(rowsOfTheType(modes, Mode::kCount));
  BuildChart();
}

void SettingEstimatePage::BuildChart() {
  auto* chart = new QChart();
  StyleChart(chart, QString());
  chart->legend()->hide();
  auto* bars = new QBarSeries(chart);
  bars->setObjectName(u"EstimateSeries"_s);
  posterior_ = new QBarSet(tr("事後確率"), bars);
  posterior_->setColor(QColor(0x8EA8FF));
  posterior_->setBorderColor(Qt::white);
  // The most likely setting stands out.
  posterior_->setSelectedColor(QColor(0xFF4040));
  posterior_->append(QList<qreal>(Level::kCount, 0.0));
  bars->append(posterior_);
  bars->setBarWidth(0.7);
  chart->addSeries(bars);
  // A small chart: the settings 1 … 6 below the bars, the posterior
  // 0 … 100 % without an axis of its own (the list gives the numbers). The
  // digits alone: the view has no room for 設定1 … 設定6, and an axis title
  // without labels is drawn over the plot.
  auto* settings = new QBarCategoryAxis(chart);
  for (int level = Level::kMin; level <= Level::kMax; ++level) settings->append(QString::number(level));
  settings->setGridLineVisible(false);
  SetAxisFonts(settings);
  chart->addAxis(settings, Qt::AlignBottom);
  auto* percent = new QValueAxis(chart);
  percent->setRange(0, 100);
  percent->setTickCount(3);
  chart->addAxis(percent, Qt::AlignLeft);
  // Hidden, it still scales the bars.
  percent->setVisible(false);
  bars->attachAxis(settings);
  bars->attachAxis(percent);
  InstallChart(widgets_.chart, chart);
  // The bars need every pixel of the small view.
  chart->setMargins(QMargins(0, 2, 0, 0));
  chart->layout()->setContentsMargins(0, 0, 0, 0);
}

SettingEvidence SettingEstimatePage::evidence() const {
  return widgets_.evidence->currentIndex() == static_cast<int>(IndexOf(SettingEvidence::Koyaku))
             ? SettingEvidence::Koyaku
             : SettingEvidence::Player;
}

void SettingEstimatePage::Show(const SettingTally& tally, const PlayerFilter& filter, int level, int trueMode,
                               const std::string& filterFault) {
  const auto& figures = tables_->figures();
  const auto& values = tables_->values();
  for (const SettingEvidence kind : kEvidence) {
    Shown& shown = shown_[IndexOf(kind)];
    const SettingEstimate estimate = EstimateSetting(kind, tally, filter, figures);
    shown.rows = EstimateRows(tally, estimate, figures, PrizeRows::Telling);
    shown.mostLikely = estimate.mostLikely;
    shown.posterior = estimate.posterior;
    shown.now = EstimateNow(filter, estimate.posterior, values);
    // The observed figures come from the tally whatever the evidence.
    if (kind == SettingEvidence::Koyaku && level >= Level::kMin && level <= Level::kMax) {
      widgets_.observed->setText(
          CoreText(ObservedVersusExactText(estimate, figures[static_cast<std::size_t>(level - Level::kMin)])));
    }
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
  for (std::size_t s = 0; s < shown.posterior.size(); ++s) {
    posterior_->replace(static_cast<int>(s), 100 * shown.posterior[s]);
  }
  posterior_->deselectAllBars();
  posterior_->selectBar(shown.mostLikely - Level::kMin);
  modeModel_->RefreshAll(Mode::kCount);
  if (filterFault_.empty()) {
    widgets_.value->setText(CoreText(ValueNowText(shown.now.valueNow)));
    widgets_.value->setToolTip(QString());
  } else {
    // The hall's logs always follow a Reset; a log that does not is shown
    // as far as the filter could follow it, and says so (the row and why
    // under the pointer).
    widgets_.value->setText(tr("続かない行の前までの推定です"));
    widgets_.value->setToolTip(CoreText(filterFault_));
  }
}

void SettingEstimatePage::Clear() {
  hasShown_ = false;
  trueMode_ = -1;
  filterFault_.clear();
  model_->RefreshAll(0);
  likely_->SetColumn(-1);
  modeModel_->RefreshAll(0);
  for (int level = 0; level < posterior_->count(); ++level) posterior_->replace(level, 0);
  posterior_->deselectAllBars();
  widgets_.observed->clear();
  widgets_.value->clear();
  widgets_.value->setToolTip(QString());
}

void SettingEstimatePage::EvidenceKindBoxChange(int index) {
  if (index < 0) return;
  widgets_.evidence->setToolTip(EvidenceToolTip(evidence()));
  Display();
}

}  // namespace orvel
