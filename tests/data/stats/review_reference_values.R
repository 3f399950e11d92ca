# Reference values for the review cases of the statistics library: the t of
# the correlation test on the certified straight-line data, and t tests and
# analyses of variance of data near a large offset. Values are taken as the
# single-precision reals the tests hand to the routines. Run once with
# `Rscript review_reference_values.R`; the printed values are kept as tables
# in tests/stats/bivariate_test.cpp and tests/stats/parametric_test.cpp.
options(digits = 10)
f32 <- function(x) readBin(writeBin(as.numeric(x), raw(), size = 4), "numeric", size = 4, n = length(x))
p <- function(name, v) cat(name, "=", paste(format(v, digits = 10), collapse = ", "), "\n")

cat("## correlation t on the certified straight line\n")
yx <- matrix(c(0.1, 0.2, 338.8, 337.4, 118.1, 118.2, 888.0, 884.6, 9.2, 10.1, 228.1, 226.5,
               668.5, 666.3, 998.5, 996.3, 449.1, 448.6, 778.9, 777.0, 559.2, 558.2, 0.3, 0.4,
               0.1, 0.6, 778.1, 775.5, 668.8, 666.9, 339.3, 338.0, 448.9, 447.5, 10.8, 11.6,
               557.7, 556.0, 228.3, 228.1, 998.0, 995.8, 888.8, 887.6, 119.6, 120.2, 0.3, 0.3,
               0.6, 0.3, 557.6, 556.8, 339.3, 339.1, 888.0, 887.2, 998.5, 999.0, 778.9, 779.0,
               10.2, 11.1, 117.6, 118.3, 228.9, 229.2, 668.4, 669.1, 449.2, 448.9, 0.2, 0.5),
             ncol = 2, byrow = TRUE)
ct <- cor.test(f32(yx[, 2]), f32(yx[, 1]))
p("decimal data t", cor.test(yx[, 2], yx[, 1])$statistic)
p("single-precision data r, t", c(ct$estimate, ct$statistic))

cat("## samples near 1e4 (steps of 1/1024, exact in single precision)\n")
x1 <- 10000 + c(3, 5, 8, 6, 4, 9, 7, 5) / 1024
x2 <- 10000 + c(10, 12, 9, 14, 11, 13, 12, 10) / 1024
x3 <- 10000 + c(2, 9, 4, 12, 3, 11, 6, 10) / 1024   # variance unlike x1's
pooled <- t.test(x1, x2, var.equal = TRUE)
welch <- t.test(x1, x3, var.equal = FALSE)
p("pooled x1 x2: t, df, P(T <= t)", c(pooled$statistic, pooled$parameter, pt(pooled$statistic, pooled$parameter)))
p("welch x1 x3: t, df, P(T <= t) at the truncated df",
  c(welch$statistic, welch$parameter, pt(welch$statistic, floor(welch$parameter))))

g <- list(10000 + c(3, 5, 8, 6) / 1024, 10000 + c(10, 12, 9, 14) / 1024, 10000 + c(6, 9, 7, 8, 5) / 1024)
y <- unlist(g); grp <- factor(rep(seq_along(g), sapply(g, length)))
a1 <- suppressWarnings(anova(lm(y ~ grp)))  # the offset makes R call the fit "perfect"
p("one-way: between SS, within SS, F, upper tail",
  c(a1[1, "Sum Sq"], a1[2, "Sum Sq"], a1[1, "F value"], a1[1, "Pr(>F)"]))

tab <- matrix(10000 + c(3, 7, 4, 9,  6, 8, 9, 11,  2, 6, 5, 6) / 1024, nrow = 3, byrow = TRUE)
d <- data.frame(y = as.vector(tab), r = factor(row(tab)), c = factor(col(tab)))
a2 <- suppressWarnings(anova(lm(y ~ r + c, data = d)))
p("two-way: rows SS, columns SS, residual SS, F rows, F columns, tails",
  c(a2["r", "Sum Sq"], a2["c", "Sum Sq"], a2["Residuals", "Sum Sq"], a2["r", "F value"], a2["c", "F value"],
    a2["r", "Pr(>F)"], a2["c", "Pr(>F)"]))
