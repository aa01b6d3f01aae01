// Decodes every FIT file Kelmira wrote into a folder with Garmin's own FIT SDK and holds
// it to what the plan says (the ID.json beside it, from tests/watch/watch_files.cpp):
// the CRCs, the messages, every row's record to the second and the centimetre, the course
// points, the workout's steps.
//   node check_fit.mjs FOLDER [MODULES]
// Exits 77 (skipped) when the SDK is not installed in MODULES (npm ci in that folder).
import { readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

const [folder, modules] = process.argv.slice(2);
let sdk;
try {
  const where = modules ? pathToFileURL(join(modules, 'node_modules/@garmin/fitsdk/src/index.js')).href : '@garmin/fitsdk';
  sdk = await import(where);
} catch (error) {
  console.log(`skipped: the FIT SDK is not installed (${error.message.split('\n')[0]})`);
  process.exit(77);
}
const { Decoder, Stream } = sdk;

let passed = 0;
let failed = 0;
function check(ok, what) {
  if (ok) {
    passed++;
  } else {
    failed++;
    console.log(`FAILED: ${what}`);
  }
}

const kMaxRecords = 10000;
const kNameBytes = 63;  // 64 with the NUL
const kPointNameBytes = 31;
const utf8 = (text) => Buffer.byteLength(text, 'utf8');

// A name as a watch shows it: the whole, or a prefix of whole characters that fits, with
// no blank left at its end (a cut loses at most a character's three bytes and that blank).
function nameFits(got, full, bytes) {
  if (utf8(full) <= bytes) return got === full;
  return full.startsWith(got) && utf8(got) <= bytes && utf8(got) >= bytes - 4 && !got.endsWith(' ') &&
         !got.includes('\uFFFD');
}

function decode(path) {
  const decoder = new Decoder(Stream.fromBuffer(readFileSync(path)));
  check(decoder.isFIT(), `${path}: a FIT file`);
  check(decoder.checkIntegrity(), `${path}: the header's and the file's CRC`);
  const { messages, errors } = decoder.read({ convertDateTimesToDates: false, includeUnknownData: true });
  check(errors.length === 0, `${path}: decoded without errors ${errors}`);
  return messages;
}

function checkCourse(path, want) {
  const m = decode(path);
  check(m.fileIdMesgs?.[0]?.type === 'course', `${path}: file_id of a course`);
  const course = m.courseMesgs?.[0] ?? {};
  check(course.sport === 'running', `${path}: a running course`);
  check(nameFits(course.name, want.name, kNameBytes), `${path}: course name ${course.name}`);

  const records = m.recordMesgs ?? [];
  const start = want.gunFit + want.loss;
  const finish = want.gunFit + want.rows.at(-1).fromGun;
  check(records.length <= kMaxRecords, `${path}: ${records.length} records within the watch's limit`);
  if (want.coursePoints > kMaxRecords) check(records.length === kMaxRecords, `${path}: thinned to the limit`);
  check(records[0]?.timestamp === start && records[0]?.distance === 0, `${path}: the first record at the start line`);
  check(records.at(-1)?.timestamp === finish && Math.abs(records.at(-1)?.distance - want.metres) < 0.01,
        `${path}: the last record at the finish`);
  let ordered = true;
  for (let i = 1; i < records.length; i++) {
    const [a, b] = [records[i - 1], records[i]];
    if (!(b.timestamp >= a.timestamp && b.distance >= a.distance)) ordered = false;
    if (typeof b.positionLat !== 'number' || typeof b.positionLong !== 'number') ordered = false;
  }
  check(ordered, `${path}: time and distance only grow, every record has a position`);
  // every row of the plan, to the second and the centimetre; where the plan stops, the
  // next record at the same place at the departure, so that the virtual partner waits
  let k = 0;
  for (const row of want.rows) {
    while (k < records.length && records[k].distance < row.metres - 0.01) k++;
    const r = records[k];
    check(r && Math.abs(r.distance - row.metres) < 0.01 && r.timestamp === want.gunFit + row.fromGun,
          `${path}: the row at ${row.metres} m at ${row.fromGun} s from the gun (found ${r?.distance} m at ${r && r.timestamp - want.gunFit} s)`);
    const d = records[k + 1];
    const stays = d && d.distance === r?.distance && d.positionLat === r.positionLat && d.positionLong === r.positionLong;
    if (row.departsFromGun !== undefined) {
      check(stays && d.timestamp === want.gunFit + row.departsFromGun,
            `${path}: the departure at ${row.metres} m at ${row.departsFromGun} s from the gun (found ${JSON.stringify(d)})`);
      k++;
    } else {
      check(!stays, `${path}: no stop at ${row.metres} m, where the plan runs on`);
    }
  }

  const lap = m.lapMesgs?.[0] ?? {};
  check(lap.startTime === start && lap.timestamp === finish && lap.totalElapsedTime === finish - start &&
        lap.totalTimerTime === finish - start && Math.abs(lap.totalDistance - want.metres) < 0.01,
        `${path}: the lap spans the course`);
  const events = m.eventMesgs ?? [];
  check(events.length === 2 && events[0].event === 'timer' && events[0].eventType === 'start' &&
        events[0].timestamp === start && events[1].event === 'timer' && events[1].eventType.startsWith('stop') &&
        events[1].timestamp === finish, `${path}: timer start and stop`);

  const points = m.coursePointMesgs ?? [];
  check(points.length === want.marks.length, `${path}: ${points.length} course points for ${want.marks.length} marks`);
  want.marks.forEach((mark, i) => {
    const p = points[i] ?? {};
    const at = records.find((r) => Math.abs(r.distance - mark.metres) < 0.01) ?? {};
    // between the rows, the time of its record (the first there: the arrival), which the rows' check holds
    const fromGun = mark.fromGun ?? at.timestamp - want.gunFit;
    check(nameFits(p.name, mark.name, kPointNameBytes) && p.type === mark.type &&
          Math.abs(p.distance - mark.metres) < 0.01 && p.timestamp === want.gunFit + fromGun &&
          p.positionLat === at.positionLat && p.positionLong === at.positionLong,
          `${path}: course point ${mark.name} (found ${JSON.stringify(p)})`);
  });
  return { records, points };
}

// A watch takes this many steps; a plan of more segments has neighbours merged, each
// step covering whole segments in their running time.
const kMaxSteps = 50;

function checkWorkout(path, want) {
  const m = decode(path);
  check(m.fileIdMesgs?.[0]?.type === 'workout', `${path}: file_id of a workout`);
  const workout = m.workoutMesgs?.[0] ?? {};
  check(workout.sport === 'running' && nameFits(workout.wktName, want.name, kNameBytes), `${path}: the workout`);
  const steps = m.workoutStepMesgs ?? [];
  const count = Math.min(want.steps.length, kMaxSteps);
  check(workout.numValidSteps === count && steps.length === count,
        `${path}: ${steps.length} steps for ${want.steps.length} segments`);
  let total = 0;
  let segment = 0;
  steps.forEach((s, i) => {
    // the segments this step covers: those whose distances add up to its own
    let metres = 0;
    let seconds = 0;
    while (segment < want.steps.length && metres < s.durationDistance - 0.01) {
      metres += want.steps[segment].metres;
      seconds += want.steps[segment].secondsPerKm * want.steps[segment].metres / 1000;
      ++segment;
    }
    const speed = metres / seconds;
    total += s.durationDistance ?? 0;
    check(s.durationType === 'distance' && Math.abs(s.durationDistance - metres) < 0.01 &&
          s.targetType === 'speed' && s.customTargetSpeedLow < speed && speed < s.customTargetSpeedHigh &&
          s.intensity === 'active', `${path}: step ${i} (found ${JSON.stringify(s)})`);
  });
  check(segment === want.steps.length, `${path}: every segment in a step`);
  check(Math.abs(total - want.metres) < 0.01 * want.steps.length, `${path}: the steps add up to the race`);
}

const cases = readdirSync(folder).filter((f) => f.endsWith('.json')).sort();
check(cases.length > 0, `${folder}: files to check`);
for (const file of cases) {
  const want = JSON.parse(readFileSync(join(folder, file), 'utf8'));
  const base = join(folder, want.id);
  if (want.course) {
    const { records, points } = checkCourse(`${base}.fit`, want);
    console.log(`${want.id}: ${records.length} records (of ${want.coursePoints} course points), ` +
                `first ${JSON.stringify(records[0])}, last ${JSON.stringify(records.at(-1))}`);
    for (const p of points) console.log(`  ${JSON.stringify(p)}`);
  } else {
    checkWorkout(`${base}.fit`, want);
  }
  checkWorkout(`${base}.workout.fit`, want);
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
