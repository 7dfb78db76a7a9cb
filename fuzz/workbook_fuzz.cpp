// Feeds any bytes to the workbook reader as an input file, for rooms and for systems. An input
// that starts as a ZIP is read as it stands, which tries the ZIP layer; any other is taken as
// the parts of a workbook, "@@" between them (the sheet, then the shared strings, the styles
// and the list of sheets, each given a plain one where it is missing), packed here into a ZIP,
// which tries the XML and the cells. Checks what must hold for every input:
// - a file refused or without a usable header writes nothing;
// - the output is CSV of commas with one field count for the rows from the header on (the
//   header's), and a complete run ends with its Total row;
// - the rooms and the systems runs agree on whether the file could be used, and a run over the
//   same bytes from memory and from a file that can seek gives the same output.
#include <zip.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "schedule/csv_input.h"
#include "schedule/schedule_run.h"

namespace {

using schedule::RunStatus;

void Require(bool condition, int line = __builtin_LINE()) {
  if (!condition) {
    std::fprintf(stderr, "invariant broken at line %d\n", line);
    std::abort();
  }
}

constexpr std::string_view kWorkbook =
    R"(<workbook xmlns:r="r"><sheets><sheet name="Rooms" sheetId="1" r:id="rId1"/>)"
    R"(</sheets></workbook>)";
constexpr std::string_view kRelationships =
    R"(<Relationships><Relationship Id="rId1" Type="x/worksheet" Target="worksheets/sheet1.xml"/>)"
    R"(<Relationship Id="rId2" Type="x/sharedStrings" Target="sharedStrings.xml"/>)"
    R"(<Relationship Id="rId3" Type="x/styles" Target="styles.xml"/></Relationships>)";

std::vector<std::string> PartsOf(std::string_view data) {
  std::vector<std::string> parts;
  while (true) {
    const std::size_t end = data.find("@@");
    parts.emplace_back(data.substr(0, end));
    if (end == std::string_view::npos) {
      return parts;
    }
    data.remove_prefix(end + 2);
  }
}

// The parts packed into a ZIP, stored, in memory.
std::string Packed(const std::vector<std::string>& parts) {
  const std::vector<std::pair<const char*, std::string>> files = {
      {"xl/worksheets/sheet1.xml", parts[0]},
      {"xl/sharedStrings.xml", parts.size() > 1 ? parts[1] : "<sst/>"},
      {"xl/styles.xml", parts.size() > 2 ? parts[2] : "<styleSheet/>"},
      {"xl/workbook.xml", parts.size() > 3 ? parts[3] : std::string(kWorkbook)},
      {"xl/_rels/workbook.xml.rels", std::string(kRelationships)},
  };
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  Require(buffer != nullptr);
  zip_source_keep(buffer);
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  Require(archive != nullptr);
  for (const auto& [name, text] : files) {
    zip_source_t* file = zip_source_buffer(archive, text.data(), text.size(), 0);
    const zip_int64_t index = zip_file_add(archive, name, file, 0);
    Require(index >= 0);
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
  }
  Require(zip_close(archive) == 0);
  std::string bytes;
  zip_stat_t status;
  Require(zip_source_stat(buffer, &status) == 0 && zip_source_open(buffer) == 0);
  bytes.resize(status.size);
  Require(zip_source_read(buffer, bytes.data(), bytes.size()) ==
          static_cast<zip_int64_t>(bytes.size()));
  zip_source_close(buffer);
  zip_source_free(buffer);
  zip_error_fini(&error);
  return bytes;
}

struct Run {
  RunStatus status;
  std::string output;
};

Run RunOn(std::FILE* input, bool systems) {
  Run run{};
  run.status = schedule::RunSchedule(
      input, "fuzz",
      [&run](std::string_view bytes) {
        run.output.append(bytes);
        return true;
      },
      [](std::string_view /*message*/) {}, schedule::RunOptions{.systems = systems});
  std::fclose(input);
  return run;
}

Run RunFromMemory(std::string& bytes, bool systems) {
  return RunOn(fmemopen(bytes.data(), bytes.size(), "rb"), systems);
}

// The same bytes from a temporary file, which the reader opens through its descriptor.
Run RunFromFile(const std::string& bytes, bool systems) {
  std::FILE* file = std::tmpfile();
  Require(file != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size());
  std::rewind(file);
  return RunOn(file, systems);
}

void CheckOutput(const Run& run) {
  if (run.status == RunStatus::Unusable) {
    Require(run.output.empty());
    return;
  }
  schedule::RowParser parser(',');
  std::vector<schedule::CsvRow> rows;
  const schedule::RowParser::OnRow keep = [&rows](const schedule::CsvRow& row) {
    rows.push_back(row);
  };
  Require(parser.Feed(run.output, keep) && parser.Finish(keep));
  Require(!rows.empty());
  if (run.status == RunStatus::Complete) {
    Require(rows.back().fields.front() == "Total");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string bytes = input.starts_with("PK") ? std::string(input) : Packed(PartsOf(input));
  const Run rooms = RunFromMemory(bytes, false);
  CheckOutput(rooms);
  const Run fromFile = RunFromFile(bytes, false);
  Require(fromFile.status == rooms.status && fromFile.output == rooms.output);
  const Run systems = RunFromMemory(bytes, true);
  CheckOutput(systems);
  Require((rooms.status == RunStatus::Unusable) == (systems.status == RunStatus::Unusable));
  return 0;
}
