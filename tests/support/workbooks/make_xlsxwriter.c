/* Writes xlsxwriter.xlsx as libxlsxwriter writes a workbook: a chart sheet first (the schedule
 * is the first sheet of cells, not the first sheet), shared strings, a rich string, a date, a
 * boolean, and formulas saved with their values. Built and run by make_workbooks.sh. */
#include <xlsxwriter.h>

/* The workbook owns the sheets, formats and chart made from it, and nothing is written until it is
   closed. The first argument, if given, names the output file. */
int main(int argc, char** argv) {
  lxw_workbook* book = workbook_new(argc > 1 ? argv[1] : "xlsxwriter.xlsx");
  /* Sheets stand in the order they are added, so this call must come before the worksheet's. */
  lxw_chartsheet* chartsheet = workbook_add_chartsheet(book, "Chart");
  lxw_worksheet* sheet = workbook_add_worksheet(book, "Schedule");
  lxw_format* bold = workbook_add_format(book);
  format_set_bold(bold);
  lxw_format* date = workbook_add_format(book);
  format_set_num_format(date, "dd/mm/yyyy");

  lxw_rich_string_tuple plain = {.format = NULL, .string = "Project "};
  lxw_rich_string_tuple strong = {.format = bold, .string = "Harbor School"};
  /* The list of fragments ends at the NULL. */
  lxw_rich_string_tuple* title[] = {&plain, &strong, NULL};
  worksheet_write_rich_string(sheet, 0, 0, title, NULL);
  worksheet_write_string(sheet, 1, 0, "Date", NULL);
  lxw_datetime day = {.year = 2024, .month = 3, .day = 1};
  /* A date is stored as a day number, here 45352, and only the cell format makes it a date to a
     reader. */
  worksheet_write_datetime(sheet, 1, 1, &day, date);
  worksheet_write_string(sheet, 2, 0, "Checked", NULL);
  worksheet_write_boolean(sheet, 2, 1, 1, NULL);

  const char* header[] = {"Room", "Application Class", "Specific Application", "Quantity",
                          "Notes"};
  /* Rows and columns count from zero: row 4 here is row 5 in the sheet, and the data below fills
     rows 6 to 8, which the formulas and the chart refer to. */
  for (int column = 0; column < 5; ++column) {
    worksheet_write_string(sheet, 4, column, header[column], bold);
  }
  worksheet_write_number(sheet, 5, 0, 201, NULL);
  worksheet_write_string(sheet, 5, 1, "Education", NULL);
  worksheet_write_string(sheet, 5, 2, "Classroom", NULL);
  worksheet_write_number(sheet, 5, 3, 30, NULL);
  worksheet_write_boolean(sheet, 5, 4, 0, NULL);
  worksheet_write_number(sheet, 6, 0, 202, NULL);
  worksheet_write_string(sheet, 6, 1, "Offices", NULL);
  worksheet_write_string(sheet, 6, 2, "Office Space", NULL);
  /* The library does not calculate, so the result is passed along: D6 holds 30, and half of it is
     15. */
  worksheet_write_formula_num(sheet, 6, 3, "=D6/2", NULL, 15);
  /* A6 holds the number 201, which the formula joins to the text. */
  worksheet_write_formula_str(sheet, 6, 4, "=\"half of \"&A6", NULL, "half of 201");
  worksheet_write_number(sheet, 7, 0, 203, NULL);
  worksheet_write_string(sheet, 7, 1, "Education", NULL);
  worksheet_write_string(sheet, 7, 2, "Classroom", NULL);
  worksheet_write_number(sheet, 7, 3, 8.2, NULL);
  /* Row 9 of the sheet stays empty between the table and this note. */
  worksheet_write_string(sheet, 9, 0, "Quantities are people, counted on site.", NULL);

  lxw_chart* chart = workbook_add_chart(book, LXW_CHART_COLUMN);
  /* Plots the quantities 30, 15 and 8.2, without categories. */
  chart_add_series(chart, NULL, "=Schedule!$D$6:$D$8");
  chartsheet_set_chart(chartsheet, chart);
  /* Closing writes the file, so a failure to write shows up here and becomes exit status 1. */
  return workbook_close(book) == LXW_NO_ERROR ? 0 : 1;
}
