// The answers file of an official exam: the examinee's answers with the particulars, written at
// the end of the exam under the first free name of the day (Eyymmdd.nnn). Its own unit, so that
// the run loop that ends the exam and the paper series that shares its documents do not import
// each other.
#pragma once

// Writes the answers file in the current directory and announces its name; a failed write is
// offered again or given up, never announced.
void write_answers_file();
