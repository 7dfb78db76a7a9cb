#pragma once

#include <QString>

#include <vector>

#include "report/report_content.h"
#include "report/report_options.h"
#include "schedule/rate_file.h"
#include "schedule/schedule_document.h"
#include "schedule/zone_system.h"

// What the report says of rooms rated by the engineer's own rate table: the table it names,
// and for a table of the combined shape, the ventilation rate procedure (Vbz, Voz) and the
// multiple-zone procedure of the systems (Vou, Xs, Zpz, Ev, Vot), worked with their figures.
namespace report {

// The table as the basis names it: "Studio Rates (file own.csv, 3 applications)"; the file
// alone where the table has no title row.
QString RateTableNamed(const schedule::RateTable& table);

// The basis: the table, the equations of the rooms and, where the schedule has systems, those
// of the systems, with D and Ez where the schedule gives them.
void AddZoneBasis(const schedule::ScheduleDocument& document, const ReportOptions& options,
                  std::vector<Block>& blocks);

// The systems table of --systems and each system's equation worked.
void AddZoneSystems(const schedule::ScheduleDocument& document,
                    const schedule::ZoneSystems& systems, const ReportOptions& options,
                    std::vector<Block>& blocks);

// The rooms by system with Pz, Az, Rp, Ra, Ez, Vbz and Voz, subtotals and the total.
void AddZoneRooms(const schedule::ScheduleDocument& document, const schedule::ZoneSystems& systems,
                  const ReportOptions& options, std::vector<Block>& blocks);

}  // namespace report
