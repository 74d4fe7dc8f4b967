/*
 * Checks the star scene's numbers without drawing anything. A seeded generator fills a fixed star
 * table; StarPhysics keeps each star's offset, velocity and noise seed beside it, under the same
 * index, and advance() moves them to a given time and fills a list of sprites. A sprite's star
 * index leads back to both the table and the physics, which is how the tests compare a drawn star
 * with its source. The tests of single frames work at clock times near 7.7e8 seconds, where
 * rounding of the time already matters.
 */
#include "controls/background/starfield.h"

#include <QRandomGenerator>
#include <QTest>

#include <cmath>

using namespace tessarine;
using namespace tessarine::Starfield;
using namespace Qt::StringLiterals;

class TestStarfield : public QObject
{
    Q_OBJECT

private slots:
    // SplitMix64's published outputs for the seed 1234567.
    void generatorVectors()
    {
        SeededGenerator g(1234567);
        const quint64 expected[] = {6457827717110365317ull, 3203168211198807973ull,
                                    9817491932198370423ull, 4593380528125082431ull,
                                    16408922859458223821ull};
        for (const quint64 value : expected)
            QCOMPARE(g.next(), value);
    }

    void seedZeroStartsFromDeadBeef()
    {
        // A seed of 0 is replaced by 0xDEADBEEF and 7 is kept as it is, so the generators seeded
        // with 0 and 0xDEADBEEF give the same first output.
        QCOMPARE(SeededGenerator(0).state(), 0xDEADBEEFull);
        QCOMPARE(SeededGenerator(7).state(), 7ull);
        SeededGenerator zero(0), beef(0xDEADBEEF);
        QCOMPARE(zero.next(), 0x4adfb90f68c9eb9bull);
        QCOMPARE(beef.next(), 0x4adfb90f68c9eb9bull);
    }

    void uniformDraws()
    {
        SeededGenerator g(99);
        bool seen[4] = {};
        // Both ends of the range are allowed. With 10000 draws, a quarter that stays unseen means
        // a broken draw, not bad luck.
        for (int i = 0; i < 10000; ++i) {
            const double v = g.uniform(0.25, 1.65);
            QVERIFY(v >= 0.25 && v <= 1.65);
            const int q = g.uniformQuarter();
            QVERIFY(q >= 0 && q <= 3);
            seen[q] = true;
        }
        QVERIFY(seen[0] && seen[1] && seen[2] && seen[3]);
    }

    // The same stars at every launch: the first two against a separate implementation of the
    // generator and the draws (both are bright stars).
    void starTable()
    {
        const std::vector<Star> &table = stars();
        QCOMPARE(int(table.size()), 4200);
        QCOMPARE(generateStars(50, starSeed).size(), std::size_t(50));
        const std::vector<Star> again = generateStars(starCount, starSeed);
        // Compares whole objects byte by byte, so a field added to Star is covered at once, and
        // any padding has to match too.
        for (std::size_t i = 0; i < table.size(); ++i)
            QVERIFY(std::memcmp(&table[i], &again[i], sizeof(Star)) == 0);

        const Star &first = table[0];
        // QCOMPARE allows doubles a relative difference of about 1e-12, so a last-digit rounding
        // difference passes while a changed seed or draw does not.
        QCOMPARE(first.life, 36.67475705050323);
        QCOMPARE(first.birthOffset, 0.18225075496625845);
        QCOMPARE(first.x0, 0.805893057559845);
        QCOMPARE(first.y0, 0.09611320331377017);
        QCOMPARE(first.size, 0.9987608283809394);
        QCOMPARE(first.colorIndex, 1);
        QCOMPARE(first.blurRatio, 0.0006118151008042241);
        QCOMPARE(first.baseOpacity, 0.8798146293225616);
        QCOMPARE(first.glowScale, 4.33159927210509);
        QCOMPARE(table[1].wobbleFreq, 0.318162704112735);
        QCOMPARE(table[1].twinkleSpeed, 1.2107885650443684);
        QCOMPARE(table[1].colorIndex, 0);

        for (const Star &s : table) {
            QVERIFY(s.life >= 18 && s.life <= 46);
            QVERIFY(s.size >= 0.18 && s.size <= 1.9);
            QVERIFY(s.x0 >= 0 && s.x0 <= 1 && s.y0 >= 0 && s.y0 <= 1);
            QVERIFY(s.blurRatio >= 0 && s.blurRatio <= 0.012);
            QVERIFY(s.colorIndex >= 0 && s.colorIndex <= 3);
        }
    }

    void fade_data()
    {
        // The phase is the share of a star's life that has passed. The curve is the same from both
        // ends: 0.09 after birth and 0.09 before the end (0.91) both give half.
        QTest::addColumn<double>("phase");
        QTest::addColumn<double>("fade");
        QTest::newRow("born") << 0.0 << 0.0;
        QTest::newRow("fading in") << 0.09 << 0.5;
        QTest::newRow("in full") << 0.5 << 1.0;
        QTest::newRow("fading out") << 0.91 << 0.5;
    }
    void fade()
    {
        QFETCH(double, phase);
        QFETCH(double, fade);
        // An absolute tolerance, because QCOMPARE's relative one leaves no room around the
        // expected 0 of the first row.
        QVERIFY(std::fabs(Starfield::fade(phase) - fade) < 1e-12);
    }

    void physicsStartsFromSeedsAndRandomVelocities()
    {
        // Two differently seeded sources tell apart what is fixed from what varies by launch: the
        // noise seeds must agree, the velocities must not.
        QRandomGenerator one(1), two(2);
        StarPhysics a(starCount, one), b(starCount, two);
        QCOMPARE(a.noiseSeeds, b.noiseSeeds);
        QCOMPARE(a.noiseSeeds[0], 0x61c3a200a4c9a803ull);
        QVERIFY(a.velocities != b.velocities);
        for (const auto &[vx, vy] : a.velocities) {
            const double speed = std::hypot(double(vx), double(vy));
            // The 0.1 % of slack at either end takes up the rounding of the velocity components.
            QVERIFY(speed >= 0.00008 * 0.999 && speed <= 0.00055 * 1.001);
        }
        // No time is stored before the first advance(), which therefore has no earlier frame to
        // measure its step from.
        QVERIFY(!a.lastTime);
    }

    void timeStep()
    {
        QRandomGenerator random(3);
        StarPhysics physics(starCount, random);
        std::vector<Sprite> sprites;
        const double t = 7.7e8;
        physics.advance(t, 800, 600, sprites);
        // Steps are kept between 1/240 and 1/30 s. The first call has no predecessor and takes
        // 1/30; a gap of 10 s is cut to 1/30, one of 0.001 s is raised to 1/240 (about 0.0042),
        // and one of 0.02 s is used as it is.
        QCOMPARE(physics.lastStep, 1.0 / 30);
        physics.advance(t + 10, 800, 600, sprites); // after a stall
        QCOMPARE(physics.lastStep, 1.0 / 30);
        physics.advance(t + 10.001, 800, 600, sprites);
        QCOMPARE(physics.lastStep, 1.0 / 240);
        physics.advance(t + 10.021, 800, 600, sprites);
        // Near 7.7e8 neighbouring doubles lie about 1.2e-7 apart, so the difference of two times
        // cannot be exactly 0.02.
        QVERIFY(std::fabs(physics.lastStep - 0.02) < 1e-6);
    }

    // A star at the very start of its cycle is neither moved nor drawn; others are.
    void invisibleStarKeepsItsState()
    {
        QRandomGenerator random(4);
        StarPhysics physics(starCount, random);
        const Star &s = stars()[0];
        // Time plus birth offset is then a whole number of lives: 36.67 * 2.1e7 - 0.18, about
        // 7.7017e8 s, puts star 0 at phase 0, where the fade is 0.
        const double t = s.life * 2.1e7 - s.birthOffset; // star 0 is being born
        // Copies taken before the step, to compare with the state after it.
        const auto offset = physics.offsets[0];
        const auto velocity = physics.velocities[0];
        const quint64 seed = physics.noiseSeeds[0];
        std::vector<Sprite> sprites;
        physics.advance(t, 800, 600, sprites);
        QCOMPARE(physics.offsets[0], offset);
        QCOMPARE(physics.velocities[0], velocity);
        QCOMPARE(physics.noiseSeeds[0], seed);
        QVERIFY(std::none_of(sprites.begin(), sprites.end(),
                             [](const Sprite &sprite) { return sprite.star == 0; }));
        // Guards the check above, which an empty sprite list would also pass.
        QVERIFY(sprites.size() > 3000);
    }

    void velocityIsCappedAndPositionsWrap()
    {
        QRandomGenerator random(5);
        StarPhysics physics(starCount, random);
        std::vector<Sprite> sprites;
        const double t = 7.7e8;
        // Find a star that is drawn at t, then push it fast to the right, just short of the edge.
        physics.advance(t, 800, 600, sprites);
        // An invisible star is skipped by advance(), so the star has to be one that the first call
        // put among the sprites.
        const int i = sprites.front().star;
        const Star &s = stars()[std::size_t(i)];
        // Faster than the cap of 0.0065. The offset places the star at x = 1 - 1e-6, so even a
        // small move to the right takes it over the edge.
        physics.velocities[std::size_t(i)] = {0.01f, 0.0f};
        physics.offsets[std::size_t(i)] = {float(1 - s.x0 - 1e-6), 0.0f};
        physics.advance(t + 1.0 / 30, 800, 600, sprites);
        const auto [vx, vy] = physics.velocities[std::size_t(i)];
        // The cap applies to the length of the velocity; the next check shows that the star still
        // heads almost straight right.
        QVERIFY(std::fabs(std::hypot(double(vx), double(vy)) - 0.0065) < 1e-6);
        QVERIFY(vx > 0.0064f);
        // x0 stays fixed, so the wrap has to show in the offset: without it x would lie just above
        // 1 instead of just above 0.
        const double x = s.x0 + double(physics.offsets[std::size_t(i)].first);
        QVERIFY2(x >= 0 && x < 0.01, qPrintable(QString::number(x)));
    }

    // Every drawn star twinkles and wobbles by its own phases, checked against the library's
    // sine and cosine (the frame's own are summed series, taken two at a time) over frames a
    // second apart, which cross the 16 s moves of the phases' epoch and all four quadrants.
    void spritesTwinkleAndWobbleByTheirStars()
    {
        QRandomGenerator random(8);
        StarPhysics physics(starCount, random);
        std::vector<Sprite> sprites;
        constexpr double w = 800, h = 600;
        double t = 7.7e8 + 0.37;
        for (int frame = 0; frame < 40; ++frame, t += 1.0) {
            physics.advance(t, w, h, sprites);
            QVERIFY(sprites.size() > 3000);
            for (const Sprite &sprite : sprites) {
                const std::size_t i = std::size_t(sprite.star);
                const Star &s = stars()[i];
                const double twinkle = std::sin(std::fmod(t * s.twinkleSpeed, 2 * M_PI)
                                                + 2.1 * s.birthOffset);
                // Runs from 1 - twinkleDepth, where the sine is -1, to 1, where it is 1. At 1 the
                // radius is 1.1 times the size: 0.9988 becomes about 1.0986.
                const double tw = (1 - s.twinkleDepth) + s.twinkleDepth * (0.5 + 0.5 * twinkle);
                const double radius = s.size * (0.75 + 0.35 * tw);
                // The wobble is in pixels and is added after scaling to the canvas, so it does not
                // grow with the window. The vertical phase runs 1.13 times as fast as the
                // horizontal one.
                const double wx = s.wobbleAmp
                                  * std::sin(std::fmod(t * s.wobbleFreq, 2 * M_PI) + s.birthOffset);
                const double wy = s.wobbleAmp
                                  * std::cos(std::fmod(1.13 * t * s.wobbleFreq, 2 * M_PI)
                                             + 1.7 * s.birthOffset);
                // Offsets are read after advance(), as the sprites show the positions the step
                // ended at, in fractions of the canvas.
                const double px = s.x0 + double(physics.offsets[i].first);
                const double py = s.y0 + double(physics.offsets[i].second);
                if (std::fabs(sprite.radius - radius) > 1e-4
                    || std::fabs(sprite.x - (px * w + wx)) > 2e-3
                    || std::fabs(sprite.y - (py * h + wy)) > 2e-3)
                    QFAIL(qPrintable(u"frame %1, star %2: radius %3 (not %4), at %5, %6 (not "
                                     u"%7, %8)"_s.arg(frame)
                                             .arg(sprite.star)
                                             .arg(sprite.radius)
                                             .arg(radius)
                                             .arg(sprite.x)
                                             .arg(sprite.y)
                                             .arg(px * w + wx)
                                             .arg(py * h + wy)));
            }
        }
    }

    void zeroCanvasIsOnePixel()
    {
        QRandomGenerator random(6);
        StarPhysics physics(starCount, random);
        std::vector<Sprite> sprites;
        // A canvas of 0 x 0 counts as 1 x 1, so stars are still placed and the list is not empty.
        physics.advance(7.7e8, 0, 0, sprites);
        QVERIFY(!sprites.empty());
        for (const Sprite &sprite : sprites) {
            const Star &s = stars()[std::size_t(sprite.star)];
            // Position within 1 x 1 plus the wobble; a blur of a fraction of one pixel is none.
            QVERIFY(std::fabs(sprite.x) <= 1 + s.wobbleAmp + 1e-3);
            QCOMPARE(sprite.blur, 0.0f);
        }
        // The orb's radius also follows the canvas: within one pixel it stays below 1 without
        // falling to 0.
        const OrbPlacement orb = placeOrb(orbs()[0], 0, 1, 1);
        QVERIFY(orb.radius > 0 && orb.radius < 1);
    }
};

// Only numbers are computed here, so no window system is needed.
QTEST_GUILESS_MAIN(TestStarfield)
#include "tst_starfield.moc"
